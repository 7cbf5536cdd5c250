/*
 * Recognises status keys by their prefix and settles two statuses by taking the larger.
 */
#include "platform/common/MissionProgress.h"

#include <algorithm>

namespace platform {

namespace {

constexpr std::string_view STATUS_PREFIX = "status__";

}  // namespace

bool isMissionStatusKey(std::string_view key) {
    // The prefix alone does not count; something must follow it.
    return key.size() > STATUS_PREFIX.size() && key.substr(0, STATUS_PREFIX.size()) == STATUS_PREFIX;
}

int32_t keptMissionStatus(int32_t stored, int32_t written) { return std::max(stored, written); }

}  // namespace platform
