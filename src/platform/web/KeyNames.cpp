/*
 * Turns a browser key event into the game's key name by trying the physical code in a table first
 * and the printed character last. The second function compares against those translated names, so
 * it has to be given a result of keyNameOf ("Up"), not the browser's own "ArrowUp".
 */
#include "platform/web/KeyNames.h"

#include <cctype>

namespace platform {

namespace {

struct CodeName {
    std::string_view code;
    std::string_view name;
};

constexpr CodeName CODE_NAMES[] = {
    {"Space", "Space"},
    {"Escape", "Escape"},
    {"Enter", "Return"},
    {"NumpadEnter", "Keypad Enter"},
    {"Tab", "Tab"},
    {"Backspace", "Backspace"},
    {"ControlLeft", "Left Ctrl"},
    {"ControlRight", "Right Ctrl"},
    {"ShiftLeft", "Left Shift"},
    {"ShiftRight", "Right Shift"},
    {"AltLeft", "Left Alt"},
    {"AltRight", "Right Alt"},
    {"ArrowLeft", "Left"},
    {"ArrowRight", "Right"},
    {"ArrowUp", "Up"},
    {"ArrowDown", "Down"},
    {"PageUp", "PageUp"},
    {"PageDown", "PageDown"},
    {"Home", "Home"},
    {"End", "End"},
    {"BrowserBack", "AC Back"},
};

}  // namespace

std::string keyNameOf(std::string_view key, std::string_view code) {
    for (const CodeName& entry : CODE_NAMES) {
        if (entry.code == code) return std::string(entry.name);
    }
    // Android's back button reaches the page as a key without a code.
    if (key == "GoBack" || key == "BrowserBack") return "AC Back";
    const unsigned char first = key.empty() ? 0 : static_cast<unsigned char>(key[0]);
    // A non-ASCII letter takes several UTF-8 bytes and fails the length test, as does a named key
    // such as "F1"; both end up empty. "b" and "B" both give "B", and a digit gives the same name
    // from the keypad as from the top row.
    if (key.size() == 1 && std::isalnum(first)) return std::string(1, static_cast<char>(std::toupper(first)));
    return {};
}

bool keyTakenFromPage(std::string_view name) {
    return name == "Space" || name == "Up" || name == "Down" || name == "Left" || name == "Right" || name == "PageUp" ||
           name == "PageDown" || name == "Home" || name == "End";
}

}  // namespace platform
