#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/common/RunOptions.h"

namespace platform {

// The page's address query as run options: "?mission=0-1-1&seed=7&test"
// flies mission 0-1-1 at once, with seed 7, as a development build. Only
// these three are taken from an address; anything else, and a value the
// runner's own parser refuses, is logged and left out, so a bad link still
// starts the game.
RunOptions parsePageQuery(std::string_view query, const std::function<void(std::string_view)>& log);

// "%20" and "+" decoded; a broken escape is kept as it stands.
std::string decodeQueryComponent(std::string_view text);

}  // namespace platform
