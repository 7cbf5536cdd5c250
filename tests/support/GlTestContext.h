#pragma once

// An invisible window with an OpenGL ES 2 context (SDL's offscreen video
// driver, EGL) for tests that draw in-process. Make one in the test and skip
// when the machine has no GL:
//
//     GlTestContext gl(64, 64);
//     SKIP_WITHOUT_GL(gl);
//     platform::GlDrawingLayer layer(64, 64);
//     layer.beginFrame(gl.width(), gl.height());
//
// All contexts of a process are one GL context, made current on a window of
// the size asked for. It is never torn down: the system's GL libraries stay
// loaded to the end, so the leak checker can still name (and ignore) their
// allocations. Release what a test creates (a drawing layer does).
#include <gtest/gtest.h>

#include <string>

class GlTestContext {
public:
    explicit GlTestContext(int width = 64, int height = 64);

    bool ok() const { return m_error.empty(); }
    // Why there is no context.
    const std::string& error() const { return m_error; }
    // The framebuffer's size.
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    std::string m_error;
    int m_width = 0, m_height = 0;
};

#define SKIP_WITHOUT_GL(context) \
    if (!(context).ok()) GTEST_SKIP() << "no OpenGL ES 2 context: " << (context).error()
