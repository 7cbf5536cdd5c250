#pragma once

#include <string>

namespace platform {

// Where the desktop keeps the player's files: $XDG_DATA_HOME/skyfray when
// that is set to an absolute path (the XDG rule ignores a relative one), else
// $HOME/.local/share/skyfray, else "./skyfray-data" as a last resort. Never
// ends with a slash.
std::string defaultDataFolder();

}  // namespace platform
