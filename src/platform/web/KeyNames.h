#pragma once

#include <string>
#include <string_view>

namespace platform {

// A browser key event's name as the desktop host names the same key ("Space",
// "B", "Left Ctrl", "Up", "PageDown", "Escape", "AC Back" ...), from the
// event's `key` (what the layout prints, so letters follow the keyboard
// layout as on the desktop) and `code` (the physical key, for everything that
// prints nothing). Empty for a key the game has no name for.
std::string keyNameOf(std::string_view key, std::string_view code);

// Keys whose browser default (scrolling, the page's find bar) would fight the
// game: the page keeps them to itself.
bool keyTakenFromPage(std::string_view name);

}  // namespace platform
