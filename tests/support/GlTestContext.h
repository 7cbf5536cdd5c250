#pragma once

// A real OpenGL ES 2 drawing layer for tests: an invisible offscreen SDL
// window (Mesa's software GL on a machine without a GPU), attached to the
// context with a fake host of the same size, and golden-image comparison.
// The window and layer are made once per process and shared by every test.
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/GlDrawingLayer.h"
#include "support/FakeHost.h"

namespace platform {
class GlWindow;
}

class GlTestContext {
public:
    GlTestContext(int width, int height);
    ~GlTestContext();
    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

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
    std::string m_error;
    FakeHost m_host;
    FakeContent m_content;
    platform::GlWindow* m_window = nullptr;
    platform::GlDrawingLayer* m_layer = nullptr;
};

// Compares a picture with tests/golden/<name>.png: every channel of every
// pixel within `tolerance`, and at most `outliers` pixels beyond it (software
// GL may round a few edge pixels differently). A missing golden file, or
// SKYFRAY_UPDATE_GOLDEN=1 in the environment, writes the picture as the new
// golden file instead. On a mismatch the picture is written beside the build
// as <name>.actual.png. Returns an empty string on success, else the reason.
std::string compareWithGolden(const std::string& name, int width, int height, const std::vector<uint8_t>& bottomUp,
                              int tolerance = 8, int outliers = 8);
