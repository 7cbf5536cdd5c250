#include "platform/common/KeyNames.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using platform::desktopKeyName;

// Scripts are read without SDL, but the desktop window names the keys it
// sees through SDL: a key a script names must reach the game under the name
// the window would give it.
TEST(KeyNamesTest, EveryNameTheTableKnowsIsTheDesktopWindowsOwn) {
    int known = 0;
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        const std::string sdlName = SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
        if (sdlName.empty()) continue;
        const std::optional<std::string> ours = desktopKeyName(sdlName);
        if (!ours) continue;
        ++known;
        EXPECT_EQ(*ours, sdlName);
    }
    EXPECT_GE(known, 36 + 12 + 20);  // letters, digits, F-keys and the named keys
}

TEST(KeyNamesTest, SpellingsDifferingInCaseGiveTheOneName) {
    const struct {
        const char* spelled;
        const char* name;  // nullptr: no such key
    } cases[] = {
        {"space", "Space"},
        {"left ctrl", "Left Ctrl"},
        {"PAGEDOWN", "PageDown"},
        {"b", "B"},
        {"7", "7"},
        {"f11", "F11"},
        {"ac back", "AC Back"},
        {"Spaec", nullptr},
        {"F13", nullptr},
        {"F0", nullptr},
        {"F01", nullptr},
        {"", nullptr},
        {"Left  Ctrl", nullptr},
        {"é", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> name = desktopKeyName(c.spelled);
        if (c.name) {
            EXPECT_EQ(name.value_or("(none)"), c.name) << c.spelled;
        } else {
            EXPECT_FALSE(name) << c.spelled << " gave " << name.value_or("");
        }
    }
}

}  // namespace
