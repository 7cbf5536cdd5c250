/*
 * Maps any casing of a key's name to its one standard spelling. Single letters and digits are
 * upper-cased, function keys are parsed as numbers, and the rest is looked up in a table whose
 * spelling is returned in place of the caller's. A name that none of the three accepts gives no
 * value.
 */
#include "platform/common/KeyNames.h"

#include <array>
#include <cctype>

namespace platform {

namespace {

// Keys with a name of more than one character; letters, digits and F1..F12
// are made below.
constexpr std::string_view NAMED_KEYS[] = {
    "Return",       "Escape",     "Backspace",   "Tab",      "Space",     "Left",     "Right",     "Up",
    "Down",         "PageUp",     "PageDown",    "Home",     "End",       "Insert",   "Delete",    "Left Ctrl",
    "Right Ctrl",   "Left Shift", "Right Shift", "Left Alt", "Right Alt", "Left GUI", "Right GUI", "CapsLock",
    "Keypad Enter", "AC Back",    "Menu",        "Pause",    "-",         "=",        "[",         "]",
    "\\",           ";",          "'",           "`",        ",",         ".",        "/",
};

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter because tolower is undefined for negative char values, which bytes
        // above 127 can be.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::optional<std::string> functionKey(std::string_view spelled) {
    // At most two digits can follow the F, so the number below cannot overflow.
    if (spelled.size() < 2 || spelled.size() > 3 || std::toupper(static_cast<unsigned char>(spelled[0])) != 'F')
        return std::nullopt;
    int number = 0;
    for (char c : spelled.substr(1)) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        number = number * 10 + (c - '0');
    }
    // "f12" adds up to 1 * 10 + 2 = 12 and gives "F12". "F01" would add up to 1, so a leading zero
    // is refused separately.
    if (spelled[1] == '0' || number < 1 || number > 12) return std::nullopt;
    return "F" + std::to_string(number);
}

}  // namespace

std::optional<std::string> desktopKeyName(std::string_view spelled) {
    if (spelled.size() == 1 && std::isalnum(static_cast<unsigned char>(spelled[0])))
        return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(spelled[0]))));
    if (auto key = functionKey(spelled)) return key;
    for (std::string_view name : NAMED_KEYS) {
        if (sameIgnoringCase(spelled, name)) return std::string(name);
    }
    return std::nullopt;
}

}  // namespace platform
