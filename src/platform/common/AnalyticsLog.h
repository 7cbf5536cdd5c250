#pragma once

#include <functional>
#include <string>

#include "platform/host.h"

namespace platform {

// The desktop's analytics: every event becomes one JSON line appended to
// "analytics.log" in the data folder. Nothing is sent anywhere; the file is
// there for the player's curiosity and for tools that read a session back.
class AnalyticsLog : public Analytics {
public:
    using LogSink = std::function<void(const std::string&)>;

    AnalyticsLog(const std::string& dataFolder, LogSink log);

    void logEvent(std::string_view name, const std::vector<std::pair<std::string, std::string>>& values) override;

    const std::string& path() const { return m_path; }

    // {"event":"name","key":"value",...} with JSON string escapes.
    static std::string jsonLine(std::string_view name, const std::vector<std::pair<std::string, std::string>>& values);

private:
    std::string m_path;
    LogSink m_log;
    bool m_failureReported = false;
};

}  // namespace platform
