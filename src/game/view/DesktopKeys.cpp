/*
 * Turns key names into actions and counts the keys that hold each action, so that two keys for one
 * action act as one.
 */
#include "game/view/DesktopKeys.h"

#include <algorithm>

namespace {

struct KeyAction {
    std::string_view name;
    DesktopKeys::Action action;
};

// The key help in the README lists the same keys.
constexpr KeyAction KEY_ACTIONS[] = {
    {"Space", DesktopKeys::Action::Gun},      {"B", DesktopKeys::Action::Bomb},
    {"Left Ctrl", DesktopKeys::Action::Bomb}, {"Right Ctrl", DesktopKeys::Action::Bomb},
    {"S", DesktopKeys::Action::Slow},         {"T", DesktopKeys::Action::Turn},
    {"M", DesktopKeys::Action::Menu},         {"Left", DesktopKeys::Action::Left},
    {"Right", DesktopKeys::Action::Right},    {"Up", DesktopKeys::Action::Up},
    {"Down", DesktopKeys::Action::Down},
};

}  // namespace

DesktopKeys::Action DesktopKeys::actionOf(std::string_view keyName) {
    for (const KeyAction& entry : KEY_ACTIONS) {
        if (entry.name == keyName) return entry.action;
    }
    return Action::None;
}

bool DesktopKeys::onKey(std::string_view keyName, bool down, Action& action) {
    action = Action::None;
    // Only names of the table are kept: they outlive every event.
    for (const KeyAction& entry : KEY_ACTIONS) {
        if (entry.name == keyName) {
            // The caller's text may be gone after the call, so the view is switched to the table's
            // own string.
            keyName = entry.name;
            action = entry.action;
        }
    }
    if (action == Action::None) return false;
    auto slot = std::find(m_down.begin(), m_down.end(), keyName);
    const bool wasDown = slot != m_down.end();
    // A repeated down, or an up without a recorded down, changes nothing.
    if (down == wasDown) return false;
    int& count = m_held[static_cast<size_t>(action)];
    if (down) {
        // An empty view marks a free slot; the table's 11 keys fit in the 16 slots.
        auto free = std::find(m_down.begin(), m_down.end(), std::string_view());
        if (free == m_down.end()) return false;
        *free = keyName;
        // With B held, Left Ctrl raises the count to 2 and reports nothing; the action ends when
        // both are up.
        return ++count == 1;
    }
    *slot = std::string_view();
    return --count == 0;
}
