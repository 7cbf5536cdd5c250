#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/QTouchType.h"
#include "framework/geometry/QPointF.h"
#include "framework/geometry/QRectF.h"
#include "framework/graphics/Color.h"
#include "game/flight/PilotControls.h"
#include "game/view/Button.h"
#include "game/view/DesktopKeys.h"
#include "game/world/SkyfrayEngine.h"
#include "platform/host.h"

class ControlCommands;
class FlightView;
class QJoystick;
class QPainter;

// The on-screen buttons, the swipe that turns the plane, the joystick and
// the tilt, and the desktop keys that hold the same buttons. Buttons are
// numbered by ButtonId; each remembers the finger holding it.
class TouchControls : public PilotControls {
public:
    // A key held on a button: a finger of its own, numbered beyond any slot
    // the shell hands out (slots keep growing while fingers overlap).
    static constexpr int KEY_FINGER_BASE = 1 << 24;
    // Fingers down at once that can each arm a swipe; a phone reports ten.
    static constexpr int MAX_TOUCHES = 10;
    static int keyFinger(int id) { return KEY_FINGER_BASE + id; }

    enum ButtonId { ButtonIdMenu = 0, ButtonIdSlow, ButtonIdBomb, ButtonIdGun, ButtonIdTurn, ButtonIdNone };

    TouchControls(FlightView& view, ControlCommands& commands);
    ~TouchControls() override;

    // Lays the buttons (and the stick, with joystick control) out on the
    // screen the game measured.
    void loadButtons();
    int getButtonId(QPointF pos) const;
    void setFingerButton(int fingerIndex, int id);
    // The finger in slot `index` is up: its button and its swipe end, wherever
    // it was lifted.
    void releaseFinger(int index);
    bool isPressing(int id) const;
    bool isBraking() const override;
    // The bomb button holds weapon 0, the gun button the others.
    bool isFiring(size_t weapon) const override;
    // Every finger and key lets go of its button.
    void releaseAll() { m_fingerIds.fill(-1); }
    void onTouch(int index, QTouchType type, float x, float y);
    // Once a frame with ticks, before them: the tilt and the stick as the
    // mission flow reads them, and the desktop keys.
    void readControls(int ticks);
    // How fast a tilt made of keys or a stick reaches the plane: a key's
    // whole deflection (0.5 rad) in a quarter second.
    static constexpr float CONTROLS_TILT_PER_TICK = 0.5f / 15;
    // A frame without ticks changes nothing: its keys wait for the next.
    void keepKeys();
    void onKey(const std::string& name, bool down);
    void onButtonKey(int id, bool down);
    void drawControls(QPainter& painter);
    // The top edge of the steering and fire controls along the bottom (the
    // menu button aside): the screen's height when there are none.
    float controlsTop() const;
    // A button's opacity: held, or firing a weapon with nothing left.
    static float buttonOpacity(bool held, bool empty);
    // A fire button's weapon icon, as a share of the button's width.
    static constexpr float WEAPON_ICON_SIZE = 0.6f;

    // The finger on each button, -1 for none.
    std::array<int, 5> m_fingerIds{};
    // Where the finger in slot `index` went down beside the buttons; x is -1
    // when its lift is no swipe.
    QPointF fingerStart(int index) const;
    std::array<std::optional<Button>, 5> m_buttons;
    std::unique_ptr<QJoystick> m_joystick;

private:
    // A finger's slot number can exceed any fixed count (freed slots are not
    // reused while another finger stays down), so the starts are looked up
    // by slot rather than indexed by it.
    struct FingerStart {
        int index = -1;
        QPointF start{-1, 0};
    };
    QPointF& startOf(int index);
    void freeStart(int index);
    void swipe(QPointF start, float x, float y);
    void steerByKeys();
    // The weapon's icon in the button at r and its count (ammo, or -1 for
    // a weapon that never runs out).
    void drawWeapon(QPainter& painter, const QRectF& r, int weapon, int ammo);
    static constexpr Color COUNT_PLATE{0.118f, 0.137f, 0.157f, 0.9f};
    static constexpr Color COUNT_EMPTY_PLATE{0.639f, 0.227f, 0.165f, 0.95f};

    std::array<FingerStart, MAX_TOUCHES> m_fingerStarts{};
    std::vector<platform::KeyEvent> m_waitingKeys;
    // Taken by a finger beyond MAX_TOUCHES: it arms no swipe.
    QPointF m_spareStart{-1, 0};
    FlightView& m_view;
    ControlCommands& m_commands;
    SkyfrayEngine& m_game;
    DesktopKeys m_keys;
};
