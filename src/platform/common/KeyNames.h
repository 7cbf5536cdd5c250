#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The name a desktop host gives a key ("Space", "B", "Left Ctrl", "Up",
// "PageDown", "Escape", "AC Back" ...), for any spelling of it that differs
// only in case: what input scripts and recordings write. None for a name no
// key of an ordinary keyboard has. The desktop's keyboard names its keys the
// same way (a test holds the two together).
std::optional<std::string> desktopKeyName(std::string_view spelled);

}  // namespace platform
