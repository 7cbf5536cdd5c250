/*
 * Appends analytics events to a log file, one JSON object per line. Each call builds its whole
 * line in memory first, then opens, writes and closes the file, so no handle is held between
 * events. Failures never reach the caller; the first one goes to the log sink.
 */
#include "platform/common/AnalyticsLog.h"

#include <cstdio>
#include <filesystem>

namespace platform {

namespace {

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

}  // namespace

AnalyticsLog::AnalyticsLog(const std::string& dataFolder, LogSink log)
    : m_path((std::filesystem::path(dataFolder) / "analytics.log").string()), m_log(std::move(log)) {}

std::string AnalyticsLog::jsonLine(std::string_view name,
                                   const std::vector<std::pair<std::string, std::string>>& values) {
    std::string line = "{\"event\":";
    appendJsonString(line, name);
    for (const auto& [key, value] : values) {
        line += ',';
        appendJsonString(line, key);
        line += ':';
        appendJsonString(line, value);
    }
    return line + "}\n";
}

void AnalyticsLog::logEvent(std::string_view name, const std::vector<std::pair<std::string, std::string>>& values) {
    std::error_code ignored;
    // The result can be ignored because a folder that is still missing makes the fopen below fail,
    // which is reported.
    std::filesystem::create_directories(std::filesystem::path(m_path).parent_path(), ignored);
    const std::string line = jsonLine(name, values);
    std::FILE* file = std::fopen(m_path.c_str(), "ab");
    bool written = file && std::fwrite(line.data(), 1, line.size(), file) == line.size();
    // Buffered bytes may reach the disk only on closing, so a full disk can show up here after
    // fwrite has succeeded.
    if (file && std::fclose(file) != 0) written = false;
    // The game goes on without its analytics; say so once, not every event.
    if (!written && !m_failureReported && m_log) {
        m_log(m_path + ": cannot append the analytics event \"" + std::string(name) + "\"");
        m_failureReported = true;
    }
}

}  // namespace platform
