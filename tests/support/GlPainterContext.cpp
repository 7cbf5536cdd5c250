/*
 * Runs the framework's painter on a real GL drawing layer and judges the picture against a stored
 * PNG. The constructor brings up GL, then the layer, then the attached platform, and stops after
 * the first step when GL reports an error. A test goes through beginFrame, painting and endFrame,
 * whose pixels are in the row order compareWithGolden takes. The fixture opens the frame in SetUp
 * and leaves the test body to paint and end it.
 */
#include "support/GlPainterContext.h"
#include "support/AttachedPlatform.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/core/QContext.h"
#include "framework/geometry/QMatrix.h"
#include "framework/graphics/ImageCodec.h"
#include "framework/graphics/QBitmap.h"
#include "framework/shell/QGameApp.h"
#include "platform/common/PngWriter.h"

GlPainterContext::GlPainterContext(int width, int height) : m_width(width), m_height(height), m_gl(width, height) {
    m_host.width = width;
    m_host.height = height;
    m_host.safe = platform::SafeArea{0, 0, static_cast<float>(width), static_cast<float>(height)};
    m_error = m_gl.error();
    // Without GL no layer is made, so m_layer stays null and layer(), beginFrame() and endFrame()
    // must not be used; callers check error() first.
    if (!m_error.empty()) return;
    // Lines the layer reports go to m_error, each replacing the one before, so error() can also
    // become non-empty after GL itself has started.
    m_layer =
        std::make_unique<platform::GlDrawingLayer>(width, height, [this](std::string_view line) { m_error = line; });
    m_attached.attach(platform::Platform{&m_host, m_layer.get(), nullptr, &m_content, nullptr});
}

GlPainterContext::~GlPainterContext() = default;

void GlPainterContext::beginFrame() { m_layer->beginFrame(m_gl.width(), m_gl.height()); }

std::vector<uint8_t> GlPainterContext::endFrame() {
    m_layer->endFrame();
    return m_layer->readPixels(0, 0, m_width, m_height);
}

std::string compareWithGolden(const std::string& name, int width, int height, const std::vector<uint8_t>& bottomUp,
                              int tolerance, int outliers, PictureRegion leftOut) {
    const std::filesystem::path golden = std::filesystem::path(SKYFRAY_GOLDEN_DIR) / (name + ".png");
    const char* update = std::getenv("SKYFRAY_UPDATE_GOLDEN");
    std::string error;
    // Goldens are written only when asked for: a missing one is a failure,
    // never a picture that passes by becoming its own golden.
    if (update && std::string(update) == "1") {
        if (!platform::writePng(golden.string(), width, height, bottomUp, error)) return error;
        return "";
    }
    // From here on nothing touches the golden. The results of creating the folder and writing the
    // actual picture are not checked, so a failed write leaves the reported reason as it was.
    const std::filesystem::path failures = std::filesystem::path(SKYFRAY_BUILD_DIR) / "golden-failures";
    const std::string actual = (failures / (name + ".actual.png")).string();
    std::error_code ignored;
    if (!std::filesystem::exists(golden, ignored)) {
        std::filesystem::create_directories(failures, ignored);
        platform::writePng(actual, width, height, bottomUp, error);
        return golden.string() + ": no golden image (run with SKYFRAY_UPDATE_GOLDEN=1 to write it); actual: " + actual;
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
        int off = 0, worst = 0, differing = 0;
        for (size_t i = 0; i < bottomUp.size(); i += 4) {
            // Pixels count along rows from the bottom left: at width 640, pixel 1300 is x 20, y 2.
            // The default region has no width and so leaves nothing out.
            const int pixel = static_cast<int>(i / 4);
            if (leftOut.contains(pixel % width, pixel / width)) continue;
            int pixelWorst = 0;
            for (size_t c = 0; c < 4; ++c)
                pixelWorst = std::max(pixelWorst, std::abs(int(bottomUp[i + c]) - int(expected.pixels[i + c])));
            // With a tolerance of 8, a pixel whose worst channel differs by 8 passes and one by 9
            // counts as off; with 8 outliers the ninth such pixel fails the picture. Smaller
            // differences only feed the figures in the message.
            if (pixelWorst > tolerance) ++off;
            if (pixelWorst > 0) ++differing;
            worst = std::max(worst, pixelWorst);
        }
        if (off > outliers)
            reason = std::to_string(off) + " pixels beyond " + std::to_string(tolerance) + " (at most " +
                     std::to_string(outliers) + " allowed) differ from " + golden.string() + " (worst by " +
                     std::to_string(worst) + ", " + std::to_string(differing) + " differ at all)";
    }
    if (!reason.empty()) {
        std::filesystem::create_directories(failures, ignored);
        platform::writePng(actual, width, height, bottomUp, error);
        reason += "; actual: " + actual;
    }
    return reason;
}

void GlPainterTest::SetUp() {
    // Must come before beginFrame, which uses the layer that exists only when GL started.
    if (!gl.error().empty()) GTEST_SKIP() << "no OpenGL ES 2: " << gl.error();
    gl.beginFrame();
    painter = std::make_unique<QPainter>();
    painter->setScreenMatrix(QMatrix(QGameApp().getScreenMatrix()));
    painter->clear(0.45f, 0.70f, 0.86f, 1);
}

void GlPainterTest::TearDown() {
    // Also runs after a skipped SetUp, when painter is still null and reset does nothing. The
    // fixture's gl is destroyed only after TearDown, so the layer still exists while the textures
    // are released.
    painter.reset();
    QBitmap::releaseTextures();
}
