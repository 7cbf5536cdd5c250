#pragma once

// The keys and values the crash test's writer stores, shared with the test
// that checks them.
#include <string>

namespace progress_keys {

constexpr int MISSIONS = 21;

inline std::string statusKey(int mission) { return "status__0_" + std::to_string(mission); }
inline std::string lastStatusKey() { return statusKey(MISSIONS - 1); }
inline std::string versionText(int generation) { return "v\t" + std::to_string(generation) + "\\"; }

}  // namespace progress_keys
