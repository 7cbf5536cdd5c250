#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "framework/geometry/QPointF.h"
#include "framework/shell/QTouchType.h"
#include "game/view/Button.h"
#include "game/view/DesktopKeys.h"
#include "game/world/SkyfrayEngine.h"

class QJoystick;
class QPainter;
class Skyfray;

// The on-screen buttons, the swipe that turns the plane, the joystick and
// the tilt, and the desktop keys that hold the same buttons. Buttons are
// numbered by Skyfray::ButtonId; each remembers the finger holding it.
class TouchControls {
public:
    // A key held on a button: a finger of its own that no touch can be.
    static constexpr int KEY_FINGER_BASE = 100;
    static int keyFinger(int id) { return KEY_FINGER_BASE + id; }

    explicit TouchControls(Skyfray& game);
    ~TouchControls();

    // Lays the buttons (and the stick, with joystick control) out on the
    // screen the game measured.
    void loadButtons();
    int getButtonId(QPointF pos) const;
    void setFingerButton(int fingerIndex, int id);
    bool isPressing(int id) const;
    bool isBraking() const;
    // Every finger and key lets go of its button.
    void releaseAll() { m_fingerIds.fill(-1); }
    void onTouch(int index, QTouchType type, float x, float y);
    // Once a frame, before the ticks: the tilt and the stick as the mission
    // flow reads them, and the desktop keys.
    void readControls();
    void onKey(const std::string& name, bool down);
    void onButtonKey(int id, bool down);
    void drawControls(QPainter& painter);

    // The finger on each button, -1 for none.
    std::array<int, 5> m_fingerIds{};
    // Where each finger went down beside the buttons; x is -1 when its lift
    // is no swipe.
    std::array<QPointF, SkyfrayEngine::MAX_FINGERS> m_fingerStart{};
    std::array<std::optional<Button>, 5> m_buttons;
    std::unique_ptr<QJoystick> m_joystick;

private:
    void swipe(QPointF start, float x, float y);
    void steerByKeys();

    Skyfray& m_game;
    DesktopKeys m_keys;
};
