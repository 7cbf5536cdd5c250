#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// A mission's stored status never goes backward, whatever writes it: an
// older copy of the game still open in another tab, or a second window
// that read the store before this one won a star. The preference stores
// keep, for a mission's status key, the larger of what they hold and what
// is written, which is the game's own rule for a mission flown again.
//
// The keys are the game's "status_" + "_" + campaign + "_" + page-and-mission
// ("status__0_104"); the older "status_0_104" keys are never written.
bool isMissionStatusKey(std::string_view key);

// What a mission's status becomes when `written` is written over `stored`.
int32_t keptMissionStatus(int32_t stored, int32_t written);

}  // namespace platform
