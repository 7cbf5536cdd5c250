#include "support/GlTestContext.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/graphics/ImageCodec.h"
#include "framework/shell/QContext.h"
#include "platform/PngWriter.h"
#include "platform/sdl/GlWindow.h"

namespace {

// One window and layer for the whole test process, never closed: closing
// would unload the GL driver, and its own allocations would then show up as
// leaks that no suppression can name.
struct SharedGl {
    std::unique_ptr<platform::GlWindow> window;
    std::unique_ptr<platform::GlDrawingLayer> layer;
    std::string error;
    int width = 0, height = 0;
};

SharedGl& sharedGl(int width, int height) {
    static SharedGl* gl = new SharedGl();
    if (gl->window && (gl->width != width || gl->height != height)) {
        gl->error = "one GL test size per process";
        return *gl;
    }
    if (gl->window || !gl->error.empty()) return *gl;
    platform::GlWindow::Request request;
    request.width = width;
    request.height = height;
    request.offscreen = true;
    gl->width = width;
    gl->height = height;
    gl->window = std::make_unique<platform::GlWindow>(request, gl->error);
    if (gl->error.empty())
        gl->layer = std::make_unique<platform::GlDrawingLayer>(
            width, height, [](std::string_view line) { sharedGl(0, 0).error = line; });
    return *gl;
}

}  // namespace

GlTestContext::GlTestContext(int width, int height) : m_width(width), m_height(height) {
    m_host.width = width;
    m_host.height = height;
    m_host.safe = platform::SafeArea{0, 0, static_cast<float>(width), static_cast<float>(height)};
    SharedGl& gl = sharedGl(width, height);
    m_error = gl.error;
    if (!m_error.empty()) return;
    m_window = gl.window.get();
    m_layer = gl.layer.get();
    QContext::instance().attach(platform::Platform{&m_host, m_layer, nullptr, &m_content, nullptr});
}

GlTestContext::~GlTestContext() { QContext::instance().attach(platform::Platform{}); }

void GlTestContext::beginFrame() {
    int framebufferWidth = 0, framebufferHeight = 0;
    m_window->framebufferSize(framebufferWidth, framebufferHeight);
    m_layer->beginFrame(framebufferWidth, framebufferHeight);
}

std::vector<uint8_t> GlTestContext::endFrame() {
    m_layer->endFrame();
    return m_layer->readPixels(0, 0, m_width, m_height);
}

std::string compareWithGolden(const std::string& name, int width, int height, const std::vector<uint8_t>& bottomUp,
                              int tolerance, int outliers) {
    const std::filesystem::path golden = std::filesystem::path(SKYFRAY_GOLDEN) / (name + ".png");
    const char* update = std::getenv("SKYFRAY_UPDATE_GOLDEN");
    std::string error;
    if (!std::filesystem::exists(golden) || (update && std::string(update) == "1")) {
        if (!platform::writePng(golden.string(), width, height, bottomUp, error)) return error;
        return "";
    }
    std::ifstream file(golden, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ImageCodec::Image expected = ImageCodec::decode(bytes);
    std::string reason;
    if (!expected.ok()) {
        reason = golden.string() + ": " + expected.error;
    } else if (expected.width != width || expected.height != height) {
        reason = "size " + std::to_string(width) + "x" + std::to_string(height) + " differs from the golden " +
                 std::to_string(expected.width) + "x" + std::to_string(expected.height);
    } else {
        int off = 0, worst = 0;
        for (size_t i = 0; i < bottomUp.size(); i += 4) {
            int pixelWorst = 0;
            for (size_t c = 0; c < 4; ++c)
                pixelWorst = std::max(pixelWorst, std::abs(int(bottomUp[i + c]) - int(expected.pixels[i + c])));
            if (pixelWorst > tolerance) ++off;
            worst = std::max(worst, pixelWorst);
        }
        if (off > outliers)
            reason = std::to_string(off) + " pixels differ from " + golden.string() + " (worst by " +
                     std::to_string(worst) + ")";
    }
    if (!reason.empty()) platform::writePng(name + ".actual.png", width, height, bottomUp, error);
    return reason;
}

// The system's GL stack keeps allocations until the process ends; they are
// not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libSDL2\nleak:libEGL\nleak:libEGL_mesa\nleak:libGLESv2\nleak:libgallium\nleak:_dri.so\n"
           "leak:libLLVM\nleak:libdrm\nleak:libX11\n";
}
