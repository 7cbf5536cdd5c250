#pragma once

#include <array>
#include <string_view>

// The desktop's keys as extra fingers on the on-screen controls. Each key
// names an action; an action is held from the first key down to the last key
// up (two keys may name the same action, and held keys repeat no downs).
class DesktopKeys {
public:
    enum class Action { None = 0, Gun, Bomb, Slow, Turn, Menu, Left, Right, Up, Down, Count };

    // "Space", "B", "Left Ctrl" ... as the host names keys.
    static Action actionOf(std::string_view keyName);

    // Records a key; true when its action went down or up because of it.
    bool onKey(std::string_view keyName, bool down, Action& action);
    bool held(Action action) const { return m_held[static_cast<size_t>(action)] > 0; }
    void releaseAll() { m_held.fill(0); }

private:
    // How many keys hold each action.
    std::array<int, static_cast<size_t>(Action::Count)> m_held{};
    // Keys down now, so that a second down of the same key counts once.
    std::array<std::string_view, 16> m_down{};
};
