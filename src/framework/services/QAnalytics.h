#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The game's analytics events (a mission started, completed, failed). They
// go to the host's analytics service when it has one and are dropped
// otherwise; nothing in the game waits for or depends on them.
class QAnalytics {
public:
    using Values = std::vector<std::pair<std::string, std::string>>;

    static void logEvent(std::string_view name, const Values& values);
};
