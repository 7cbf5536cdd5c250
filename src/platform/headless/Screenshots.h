#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/common/RunOptions.h"

namespace platform {

class GlDrawingLayer;

// The frames a headless run keeps as PNG files. A file that cannot be
// written is a log line naming it and the reason; the run goes on, and ends
// as a failure.
class Screenshots {
public:
    using LogSink = std::function<void(std::string_view)>;

    // Says at once which requests ask for a frame the run will not reach.
    Screenshots(std::vector<ScreenshotRequest> requests, std::optional<int> frames, LogSink log);

    // After frame `frame` is drawn: writes the picture for each request of it.
    void afterFrame(int frame, GlDrawingLayer& drawing);
    // Some picture could not be written.
    bool failed() const { return m_failed; }

private:
    std::vector<ScreenshotRequest> m_requests;
    LogSink m_log;
    bool m_failed = false;
};

}  // namespace platform
