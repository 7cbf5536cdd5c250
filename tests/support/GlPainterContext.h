#pragma once

// The framework's graphics on a real OpenGL ES 2 drawing layer: the shared
// test GL context (see GlTestContext), a drawing layer of the asked size, and
// a fake host and content store attached to the framework's context for as
// long as this object lives. Skip the test when `error()` is not empty.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/QPainter.h"
#include "platform/gl/GlDrawingLayer.h"
#include "support/AttachedPlatform.h"
#include "support/FakeHost.h"
#include "support/GlTestContext.h"

class GlPainterContext {
public:
    GlPainterContext(int width, int height);
    ~GlPainterContext();
    GlPainterContext(const GlPainterContext&) = delete;
    GlPainterContext& operator=(const GlPainterContext&) = delete;

    // Empty when the GL is running; otherwise why not.
    const std::string& error() const { return m_error; }
    platform::GlDrawingLayer& layer() { return *m_layer; }
    FakeHost& host() { return m_host; }
    FakeContent& content() { return m_content; }

    void beginFrame();
    // Ends the frame and reads the picture back (bottom row first).
    std::vector<uint8_t> endFrame();

    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    int m_width, m_height;
    GlTestContext m_gl;
    std::string m_error;
    AttachedPlatform m_attached;
    FakeHost m_host;
    FakeContent m_content;
    std::unique_ptr<platform::GlDrawingLayer> m_layer;
};

// A part of a picture, in pixels from its bottom left.
struct PictureRegion {
    int x = 0, y = 0, width = 0, height = 0;
    bool contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

// Compares a picture with tests/golden/<name>.png: every channel of every
// pixel within `tolerance`, and at most `outliers` pixels beyond it (software
// GL may round a few edge pixels differently). The pixels of `leftOut` are
// not compared, though the golden holds them as drawn, so that it shows the
// whole picture. A missing golden file, or SKYFRAY_UPDATE_GOLDEN=1 in the
// environment, writes the picture as the new golden file instead. On a
// mismatch the picture is written beside the build as <name>.actual.png.
// Returns an empty string on success, else the reason.
std::string compareWithGolden(const std::string& name, int width, int height, const std::vector<uint8_t>& bottomUp,
                              int tolerance = 8, int outliers = 8, PictureRegion leftOut = {});

// A test that paints through the real layer: each test starts a frame
// cleared to the sky's blue with the screen's projection, as the shell sets
// it, and is skipped where there is no GL.
class GlPainterTest : public ::testing::Test {
protected:
    GlPainterTest(int width, int height) : gl(width, height) {}
    void SetUp() override;
    void TearDown() override;

    GlPainterContext gl;
    std::unique_ptr<QPainter> painter;
};
