/*
 * Checks the requested frames against the run's length once, then after a drawn frame reads the
 * picture back and writes one PNG per request for that frame. A failed write is logged and sets a
 * flag that is not cleared again, while the remaining requests are still tried.
 */
#include "platform/headless/Screenshots.h"

#include <cmath>
#include <string>

#include "platform/common/PngWriter.h"
#include "platform/gl/GlDrawingLayer.h"

namespace platform {

Screenshots::Screenshots(std::vector<ScreenshotRequest> requests, std::optional<int> frames, LogSink log)
    : m_requests(std::move(requests)), m_log(std::move(log)) {
    // Frames count from 0 here: with a limit of 10, frame 9 passes and frame 10 is reported. Reads
    // the members because both parameters have been moved from.
    for (const ScreenshotRequest& request : m_requests)
        if (frames && request.frame >= *frames)
            m_log("screenshot " + request.path + ": frame " + std::to_string(request.frame) +
                  " is never drawn (the run stops after " + std::to_string(*frames) + " frames)");
}

void Screenshots::afterFrame(int frame, GlDrawingLayer& drawing) {
    int width = static_cast<int>(std::lround(drawing.letterbox().width));
    int height = static_cast<int>(std::lround(drawing.letterbox().height));
    for (const ScreenshotRequest& request : m_requests) {
        if (request.frame != frame) continue;
        std::vector<uint8_t> pixels = drawing.readPixels(0, 0, width, height);
        if (drawing.overdrawCounting()) {
            paintOverdrawHeatMap(pixels);
        } else {
            // A screen shows no transparency, whatever additive drawing left in alpha.
            for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
        }
        std::string error;
        if (!writePng(request.path, width, height, pixels, error)) {
            m_log("screenshot " + request.path + ": " + error);
            m_failed = true;
        }
    }
}

}  // namespace platform
