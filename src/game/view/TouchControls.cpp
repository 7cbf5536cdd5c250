/*
 * Turns fingers, keys and tilt into flight commands, and draws the buttons and the stick. Each
 * button has a slot in m_fingerIds with the number of the finger holding it, or -1; a key holds a
 * button under a finger number of its own, so the tests for firing and braking need not tell the
 * two apart. Touches act as they arrive, while keys wait in a list until readControls handles them
 * and then copies the stick into the game's steering. loadButtons has to run first, as it lays out
 * the buttons and decides whether there is a stick.
 */
#include "game/view/TouchControls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/core/QContext.h"
#include "framework/core/QDeviceInfo.h"
#include "framework/graphics/QBitmapFont.h"
#include "framework/graphics/QPainter.h"
#include "framework/graphics/QPlate.h"
#include "framework/input/QAccelerometer.h"
#include "framework/input/QJoystick.h"
#include "framework/shell/QSettings.h"
#include "game/flight/Assists.h"
#include "game/objects/AirplaneObj.h"
#include "game/view/ControlCommands.h"
#include "game/view/FlightView.h"
#include "game/view/HeadsUpDisplay.h"
#include "game/view/InterfaceFonts.h"
#include "game/view/InterfaceImages.h"
#include "game/world/Config.h"
#include "game/world/SkyfrayEngine.h"

TouchControls::TouchControls(FlightView& view, ControlCommands& commands)
    : m_view(view), m_commands(commands), m_game(view.world()) {
    // Finger numbers start at 0, so -1 marks a button that nobody holds.
    m_fingerIds.fill(-1);
}

TouchControls::~TouchControls() = default;

void TouchControls::loadButtons() {
    // The buttons keep to the part of the screen that corners and cut-outs
    // leave free: L and W are its left edge and right edge, H its bottom.
    const QRectF safe = QDeviceInfo(*m_game.context()).safeArea(m_game.screenSize());
    const float L = safe.x, W = safe.x + safe.w, H = safe.y + safe.h;
    const float su = m_game.worldScale() * m_game.uiScale();
    // Dropped first, so that loading again under another control scheme leaves no old stick
    // behind.
    m_joystick.reset();
    const bool joystick = m_game.control() == SkyfrayEngine::Control::Joystick;
    const bool leftHanded = Assists::read(QSettings(*m_game.context())).leftHanded;
    for (int id = 0; id < TouchControls::ButtonIdNone; ++id) {
        m_buttons[static_cast<size_t>(id)].reset();
        // The stick brakes and turns by itself, so these two slots stay empty; code that looks at
        // m_buttons must expect empty slots.
        if (joystick && (id == TouchControls::ButtonIdSlow || id == TouchControls::ButtonIdTurn)) continue;
        // The pause button, small in its corner, is still a thumb wide.
        const std::string name = "menu/b" + std::to_string(id + 1) + ".png";
        std::shared_ptr<QBitmap> image = id == TouchControls::ButtonIdMenu ? m_view.imageLoader().loadTouchPixmap(name)
                                                                           : m_view.imageLoader().loadUiPixmap(name);
        // A missing image counts as size 0, so the place can still be worked out, and drawControls
        // skips the button.
        const float w = image ? static_cast<float>(image->width()) : 0;
        const float h = image ? static_cast<float>(image->height()) : 0;
        QPointF at;
        switch (id) {
            case TouchControls::ButtonIdMenu: {
                const float margin = QDeviceInfo(*m_game.context()).isRoundedScreen() ? 16.0f : 10.0f;
                at = QPointF(W - w - margin * su, safe.y + 10 * su);
                break;
            }
            case TouchControls::ButtonIdBomb:
                // Places are multiples of the button's own size. With w = 100 and the right edge
                // at 1000 the bomb spans 780 to 880 and the gun 880 to 980, side by side, the gun
                // higher by 0.6 of a height if both pictures are equal.
                at = QPointF(W - 2.2f * w, H - 1.2f * h);
                break;
            case TouchControls::ButtonIdGun:
                at = QPointF(W - 1.2f * w, H - 1.8f * h);
                break;
            case TouchControls::ButtonIdSlow:
                // The same staircase at the left edge: the outer button stands higher, the inner
                // one lower.
                at = QPointF(L + 0.3f * w, H - 1.8f * h);
                break;
            case TouchControls::ButtonIdTurn:
                at = QPointF(L + 1.3f * w, H - 1.2f * h);
                break;
            default:
                break;
        }
        // Mirroring runs between the free area's edges, so a cut-out on one side is still
        // respected. The pause button keeps its corner for both hands.
        if (leftHanded && id != TouchControls::ButtonIdMenu) at.x = Assists::mirrored(at.x, w, L, W);
        m_buttons[static_cast<size_t>(id)].emplace(std::move(image), at.x, at.y);
    }
    if (joystick) {
        std::shared_ptr<QBitmap> base = m_view.imageLoader().loadUiPixmap("menu/joy.png");
        std::shared_ptr<QBitmap> knob = m_view.imageLoader().loadUiPixmap("menu/joy_knob.png");
        const float bw = base ? static_cast<float>(base->width()) : 0;
        const float bh = base ? static_cast<float>(base->height()) : 0;
        // The stick is placed by its centre, a point, so it is mirrored with a width of 0.
        const float x = leftHanded ? Assists::mirrored(L + 0.75f * bw, 0, L, W) : L + 0.75f * bw;
        m_joystick = std::make_unique<QJoystick>(std::trunc(x), std::trunc(H - 0.75f * bh), base, knob,
                                                 QJoystick::Type::Start, 1.0f);
    }
}

// Screen y grows downwards, so the smallest value is the topmost control. The pause button is left
// out because it sits at the top and would pull the result up there. Without any other control the
// result is the screen's height. SceneView keeps its water line above this.
float TouchControls::controlsTop() const {
    float top = static_cast<float>(m_game.screenSize().height);
    for (int id = 0; id < TouchControls::ButtonIdNone; ++id) {
        const std::optional<Button>& button = m_buttons[static_cast<size_t>(id)];
        if (id != TouchControls::ButtonIdMenu && button) top = std::min(top, button->rect.y);
    }
    if (m_joystick) top = std::min(top, m_joystick->initY - static_cast<float>(m_joystick->size()));
    return top;
}

int TouchControls::getButtonId(QPointF pos) const {
    for (int id = 0; id < TouchControls::ButtonIdNone; ++id) {
        const std::optional<Button>& button = m_buttons[static_cast<size_t>(id)];
        if (!button) continue;
        const QRectF& r = button->rect;
        // Right and lower edges lie outside, so a point on an edge shared by two buttons belongs
        // to one of them. Where buttons overlap, the lower id wins.
        if (pos.x >= r.x && pos.y >= r.y && pos.x < r.x + r.w && pos.y < r.y + r.h) return id;
    }
    return TouchControls::ButtonIdNone;
}

// A finger holds one button at most, so its old hold is dropped before the new one is noted;
// ButtonIdNone makes this a plain release. A second finger on the same button takes over the slot,
// and lifting the first one then changes nothing.
void TouchControls::setFingerButton(int fingerIndex, int id) {
    for (int& finger : m_fingerIds) {
        if (finger == fingerIndex) finger = -1;
    }
    if (id != TouchControls::ButtonIdNone) m_fingerIds[static_cast<size_t>(id)] = fingerIndex;
}

// The slot keeps its finger outside Play, but the button does not count as pressed there.
bool TouchControls::isPressing(int id) const {
    return m_game.mode() == SkyfrayEngine::Mode::Play && m_fingerIds[static_cast<size_t>(id)] >= 0;
}

// Weapon 0 belongs to the bomb button, and any other index to the gun.
bool TouchControls::isFiring(size_t weapon) const {
    return isPressing(weapon == 0 ? TouchControls::ButtonIdBomb : TouchControls::ButtonIdGun);
}

bool TouchControls::isBraking() const {
    if (!m_joystick) return isPressing(TouchControls::ButtonIdSlow);
    // Less than half power brakes whichever way the stick points.
    if (m_joystick->getPower() < 0.5f) return true;
    // A firm push brakes when it points against the flight: straight left has a cosine of -1,
    // which against a targetDirection of 1 gives a negative product.
    return m_game.playerPlane() && std::cos(m_joystick->getAngle()) * m_game.playerPlane()->targetDirection() < 0;
}

void TouchControls::onTouch(int index, QTouchType type, float x, float y) {
    // The stick has first claim, and a touch it takes does not reach the buttons.
    if (m_joystick && m_joystick->onTouch(index, type, x, y)) return;
    // Negative numbers mark free entries in m_fingerIds and m_fingerStarts, so such a touch must
    // not be looked up there.
    if (index < 0) return;
    const int id = getButtonId(QPointF(x, y));
    const float W = static_cast<float>(m_game.screenSize().width), H = static_cast<float>(m_game.screenSize().height);
    if (Config::mode() != Config::Mode::Normal && m_game.playerPlane() && y < 0.1f * H) {
        // Test builds: a tap along the top edge puts the plane over that part
        // of the terrain.
        const float b = (x - static_cast<float>(m_game.screenSize().width / 2)) / (W / 1.5f) + 0.5f;
        // The middle two thirds of the width span the whole world: on a screen 1200 wide, x = 200
        // gives 0 and x = 1000 gives 1. Taps outside that go on to the normal handling.
        if (b > 0 && b < 1) {
            m_game.camera().m_x = b * m_game.worldWidth();
            if (std::fabs(m_game.playerPlane()->speed.x) < 5 * m_game.worldScale())
                m_game.playerPlane()->speed.x = 5 * m_game.worldScale() * m_game.playerPlane()->direction();
            const PointF3 p = m_game.playerPlane()->pos();
            // Up is negative, so the smaller value keeps the plane at least 200 scaled units above
            // the water.
            m_game.playerPlane()->setPos(PointF3{m_game.camera().m_x, std::min(p.y, -200 * m_game.worldScale()), p.z});
            return;
        }
    }
    // A finger not seen before gets a start with x = -1, which swipe turns away.
    QPointF& start = startOf(index);
    switch (type) {
        case QTouchType::Move:
            // A sliding finger keeps the button it went down on.
            return;
        case QTouchType::Down:
            // The turn happens on the press, once; holding the button on does not turn the plane
            // again.
            if (id == TouchControls::ButtonIdTurn) m_game.swapDirection();
            if (id == TouchControls::ButtonIdNone) {
                start = QPointF(x, y);
                if (m_game.isMissionOver()) {
                    m_commands.restartMission();
                    // Spoils the start, so that lifting the finger that restarted the mission is
                    // not read as a swipe.
                    start.x = -1;
                } else if (m_game.mode() == SkyfrayEngine::Mode::Paused) {
                    m_commands.resumeSound();
                    start.x = -1;
                }
            }
            setFingerButton(index, id);
            return;
        case QTouchType::Up:
            // id is the button under the finger as it lifts. A finger that went down on a button
            // noted no start, so sliding off it does not turn the plane.
            if (id == TouchControls::ButtonIdNone) swipe(start, x, y);
            if (id == TouchControls::ButtonIdMenu) m_commands.openPauseMenu();
            // Comes after swipe, because start refers to the entry that is cleared here.
            freeStart(index);
            setFingerButton(index, TouchControls::ButtonIdNone);
            return;
    }
}

void TouchControls::swipe(QPointF start, float x, float y) {
    const float W = static_cast<float>(m_game.screenSize().width);
    // Besides refusing a missing plane, this turns away the x of -1 that marks an unset start.
    if (!m_game.playerPlane() || !(start.x > 0 && start.x < W)) return;
    const PointF3 p = m_game.playerPlane()->pos();
    const int px = static_cast<int>(p.x);
    // Up is negative, so the smaller value is the higher of the two surfaces.
    const float ground = std::min(m_game.groundHeight(static_cast<float>(px)), m_game.baseHeight(px));
    // The plane counts as airborne once its lower side is more than 3 scaled units above that
    // surface. On the ground a swipe works at low speed but not during a fast run.
    const bool airborne = p.y + m_game.playerPlane()->height() < ground - 3 * m_game.worldScale();
    const bool slow = std::fabs(m_game.playerPlane()->speed.x) < 3 * m_game.worldScale();
    if (!airborne && !slow) return;
    const float dx = x - start.x, dy = y - start.y;
    // The movement must be more sideways than up or down.
    if (std::fabs(dx) <= std::fabs(dy)) return;
    const float direction = m_game.playerPlane()->direction();
    // A swipe counts if it goes against the flight and is long enough: at world scale 2 it must
    // exceed 40 pixels.
    if ((dx < -20 * m_game.worldScale() && direction > 0) || (dx > 20 * m_game.worldScale() && direction < 0))
        m_game.swapDirection();
}

void TouchControls::keepKeys() {
    if (const platform::Host* host = m_game.context()->platform().host) {
        // New events go behind those still waiting, so presses and releases keep their order.
        m_waitingKeys.insert(m_waitingKeys.end(), host->keys().begin(), host->keys().end());
    }
}

void TouchControls::readControls(int ticks) {
    if (const QAccelerometer* acc = m_commands.accelerometer()) {
        SkyfrayEngine::Steering& steering = m_game.steering();
        steering.fromControls = acc->_fromControls;
        const float tilt = acc->_angle1;
        if (steering.fromControls) {
            // A key gives its whole deflection at once: it is eased in and
            // out over a quarter second, so that a tap makes a small
            // correction.
            const float step = CONTROLS_TILT_PER_TICK * static_cast<float>(ticks);
            // The clamp moves the angle by one step at most and stops on the target: with a step
            // of 0.1, 0.5 heading for 1 becomes 0.6, and 0.95 lands on 1.
            steering.angle1 += std::clamp(tilt - steering.angle1, -step, step);
        } else {
            // Any other tilt is taken over directly, without easing.
            steering.angle1 = tilt;
        }
        steering.angle2 = acc->_angle2;
    }
    keepKeys();
    // Handled by index: a key can restart the mission, which lets go of the
    // keys but never touches this list.
    for (size_t i = 0; i < m_waitingKeys.size(); ++i) onKey(m_waitingKeys[i].name, m_waitingKeys[i].down);
    m_waitingKeys.clear();
    // Read after the keys, so that an arrow key that has just moved the stick steers in the same
    // call. Without a stick both values are 0, and no old deflection stays behind.
    m_game.steering().joystickPower = m_joystick ? m_joystick->getPower() : 0;
    m_game.steering().joystickAngle = m_joystick ? m_joystick->getAngle() : 0;
}

void TouchControls::onKey(const std::string& name, bool down) {
    DesktopKeys::Action action = DesktopKeys::Action::None;
    if (!m_keys.onKey(name, down, action)) return;
    using Action = DesktopKeys::Action;
    switch (action) {
        case Action::Gun:
            return onButtonKey(TouchControls::ButtonIdGun, down);
        case Action::Bomb:
            return onButtonKey(TouchControls::ButtonIdBomb, down);
        case Action::Slow:
            return onButtonKey(TouchControls::ButtonIdSlow, down);
        case Action::Turn:
            return onButtonKey(TouchControls::ButtonIdTurn, down);
        case Action::Menu:
            return onButtonKey(TouchControls::ButtonIdMenu, down);
        case Action::Left:
        case Action::Right:
            if (!m_joystick) {
                // An arrow against the flight turns the plane; with it, nothing.
                const bool against =
                    m_game.playerPlane() && (action == Action::Left) == (m_game.playerPlane()->targetDirection() > 0);
                // A release is passed on in either case: the press may have turned the plane, so
                // the same arrow now points with the flight, yet it must still let go of the
                // button.
                if (!down || against) onButtonKey(TouchControls::ButtonIdTurn, down);
                return;
            }
            return steerByKeys();
        case Action::Up:
        case Action::Down:
            // Without a stick the arrows tilt the desktop's virtual sensor.
            if (m_joystick) steerByKeys();
            return;
        default:
            return;
    }
}

QPointF TouchControls::fingerStart(int index) const {
    for (const FingerStart& entry : m_fingerStarts) {
        if (entry.index == index) return entry.start;
    }
    // An x of -1 is the same mark for no start that startOf and swipe use.
    return QPointF(-1, 0);
}

// One walk finds the finger's own entry or, failing that, the first free one, which it then takes.
// The caller writes through the reference, so it must not be used for this finger after freeStart.
QPointF& TouchControls::startOf(int index) {
    FingerStart* free = nullptr;
    for (FingerStart& entry : m_fingerStarts) {
        if (entry.index == index) return entry.start;
        if (entry.index < 0 && !free) free = &entry;
    }
    // With all entries taken the finger gets the spare, which is wiped on each such call. It can
    // still press buttons, but its start is forgotten before it lifts, so it cannot swipe.
    if (!free) {
        m_spareStart = QPointF(-1, 0);
        return m_spareStart;
    }
    free->index = index;
    free->start = QPointF(-1, 0);
    return free->start;
}

void TouchControls::freeStart(int index) {
    for (FingerStart& entry : m_fingerStarts) {
        if (entry.index == index) entry = FingerStart{};
    }
}

// Lets go without acting: unlike a lifted finger, this neither swipes nor opens the pause menu.
void TouchControls::releaseFinger(int index) {
    freeStart(index);
    setFingerButton(index, TouchControls::ButtonIdNone);
}

void TouchControls::onButtonKey(int id, bool down) {
    // The key's own finger number tells its hold apart from a real finger's on the same button.
    const int finger = keyFinger(id);
    if (m_commands.menusShown()) {
        // While a screen is up the keys hold nothing; one let go lets go of its button.
        if (!down && m_fingerIds[static_cast<size_t>(id)] == finger)
            setFingerButton(finger, TouchControls::ButtonIdNone);
        return;
    }
    if (!down) {
        // If a finger has taken over the button since, letting go of the key must not release it.
        const bool held = m_fingerIds[static_cast<size_t>(id)] == finger;
        // The menu opens on letting go, and only if this key's press was counted.
        if (id == TouchControls::ButtonIdMenu && held) m_commands.openPauseMenu();
        if (held) setFingerButton(finger, TouchControls::ButtonIdNone);
        return;
    }
    // Slow and Turn have no button while there is a stick, so their keys do nothing then. Releases
    // are dealt with above and do not depend on this.
    if (!m_buttons[static_cast<size_t>(id)]) return;
    if (m_game.isMissionOver()) {
        // As a tap beside the buttons would: fly the mission again.
        m_commands.restartMission();
        return;
    }
    if (id == TouchControls::ButtonIdTurn) m_game.swapDirection();
    setFingerButton(finger, id);
}

// Needs a stick; onKey checks for one before calling. Opposite arrows held together cancel out to
// 0.
void TouchControls::steerByKeys() {
    using Action = DesktopKeys::Action;
    const float dx = static_cast<float>(m_keys.held(Action::Right)) - static_cast<float>(m_keys.held(Action::Left));
    const float dy = static_cast<float>(m_keys.held(Action::Down)) - static_cast<float>(m_keys.held(Action::Up));
    const int finger = keyFinger(TouchControls::ButtonIdNone);
    // A finger on the stick has it; the keys wait.
    if (m_joystick->pressedIndex >= 0 && m_joystick->pressedIndex != finger) return;
    if (dx == 0 && dy == 0) {
        // Centres the stick if the keys were holding it, and leaves it alone otherwise.
        if (m_joystick->pressedIndex == finger) m_joystick->reset();
        return;
    }
    // Brings each direction to the same full length: Right with Down gives dx = dy = 1, so each
    // part becomes about 0.71 of the stick's size.
    const float r = static_cast<float>(m_joystick->size()) / std::sqrt(dx * dx + dy * dy);
    m_joystick->setPosition(dx * r, dy * r, finger);
}

void TouchControls::drawControls(QPainter& painter) {
    painter.save();
    painter.clearClipping();
    for (int id = 0; id < TouchControls::ButtonIdNone; ++id) {
        const std::optional<Button>& button = m_buttons[static_cast<size_t>(id)];
        if (!button || !button->pixmap) continue;
        // Bomb and gun must keep the ids 2 and 3 for this to give weapons 0 and 1, the numbering
        // that isFiring uses.
        const int weapon = id == TouchControls::ButtonIdBomb || id == TouchControls::ButtonIdGun ? id - 2 : -1;
        // The player's plane is used without a check, so it must exist whenever the weapon buttons
        // are drawn.
        const bool armed = weapon >= 0 && static_cast<size_t>(weapon) < m_game.playerPlane()->weapons.size();
        // An ammo of -1 stands for no weapon in this slot, so the button is drawn without icon or
        // count and is not dimmed as empty.
        const int ammo = armed ? m_game.playerPlane()->weapons[static_cast<size_t>(weapon)].ammo : -1;
        painter.setOpacity(buttonOpacity(isPressing(id), armed && ammo == 0));
        const QRectF& r = button->rect;
        painter.drawPixmap(r.x, r.y, button->pixmap);
        if (armed) drawWeapon(painter, r, weapon, ammo);
    }
    // Ends the last button's opacity before the stick sets its own.
    painter.restore();
    if (m_joystick) {
        painter.save();
        // The stick fades while it is pushed.
        painter.setOpacity(m_joystick->getPower() > 0 ? 0.25f : 0.5f);
        m_joystick->draw(painter);
        painter.restore();
    }
}

float TouchControls::buttonOpacity(bool held, bool empty) {
    // Nearly opaque, so that a thumb finds a button without looking; a held
    // button dims a little under the thumb, an empty weapon's much more.
    if (empty) return 0.45f;
    return held ? 0.7f : 0.92f;
}

void TouchControls::drawWeapon(QPainter& painter, const QRectF& r, int weapon, int ammo) {
    // The icon fills the button's pale well, whose centre lies a little above
    // the button's: every weapon shows its icon, a weapon without a count too.
    const ObjImage& icon = m_game.mission().weaponPixmaps[static_cast<size_t>(weapon)];
    const float side = WEAPON_ICON_SIZE * r.w;
    if (icon.bitmap)
        painter.drawPixmap(QRectF(r.x + (r.w - side) * 0.5f, r.y + 0.483f * r.h - side * 0.5f, side, side),
                           icon.bitmap);
    // A negative ammo means there is no count to show, so the icon stands alone.
    if (ammo < 0 || !m_view.fonts().text) return;
    // The count on a dark plate across the button's lower rim.
    QBitmapFont& font = *m_view.fonts().text;
    const std::string count = std::to_string(ammo);
    const float h = font.size * 0.95f;
    // One digit still gets a plate half as wide again as it is high; longer counts widen it. With
    // h = 20 and text 40 wide, the plate is max(30, 40 + 14) = 54.
    const float w = std::max(h * 1.5f, font.getWidth(count) + h * 0.7f);
    const float cy = r.y + 0.86f * r.h;
    drawPlate(painter, m_view.images().m_plate.get(), QRectF(r.x + (r.w - w) * 0.5f, cy - h * 0.5f, w, h),
              ammo == 0 ? COUNT_EMPTY_PLATE : COUNT_PLATE);
    // The text font's baseline sits at 0.7 of its line, its capitals above it.
    font.draw(painter, HeadsUpDisplay::TEXT_COLOR, r.x + 0.5f * r.w, cy + font.size * 0.3f - font.size * 0.08f, count,
              QPainter::QAlign::Center);
}
