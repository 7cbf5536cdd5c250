#include <algorithm>
#include <cmath>
#include <string>

#include "framework/graphics/QBitmapFont.h"
#include "framework/graphics/QPainter.h"
#include "framework/input/QAccelerometer.h"
#include "framework/input/QJoystick.h"
#include "framework/shell/QContext.h"
#include "framework/shell/QDeviceInfo.h"
#include "game/objects/AirplaneObj.h"
#include "game/world/Config.h"
#include "game/world/Skyfray.h"

// The on-screen buttons, the swipe that turns the plane, the joystick and
// the tilt, and the desktop keys that hold the same buttons.

void Skyfray::loadButtons() {
    const float W = static_cast<float>(m_size.width), H = static_cast<float>(m_size.height);
    const float su = m_scale * uiScale;
    m_joystick.reset();
    const bool joystick = control == Control::Joystick;
    for (int id = 0; id < ButtonIdNone; ++id) {
        m_buttons[static_cast<size_t>(id)].reset();
        if (joystick && (id == ButtonIdSlow || id == ButtonIdTurn)) continue;
        std::shared_ptr<QBitmap> image = loadUiPixmap("menu/b" + std::to_string(id + 1) + ".png");
        const float w = image ? static_cast<float>(image->width()) : 0;
        const float h = image ? static_cast<float>(image->height()) : 0;
        QPointF at;
        switch (id) {
            case ButtonIdMenu: {
                const float margin = QDeviceInfo(*context()).isRoundedScreen() ? 16.0f : 10.0f;
                at = QPointF(W - w - margin * su, 10 * su);
                break;
            }
            case ButtonIdBomb:
                at = QPointF(W - 2.2f * w, H - 1.2f * h);
                break;
            case ButtonIdGun:
                at = QPointF(W - 1.2f * w, H - 1.8f * h);
                break;
            case ButtonIdSlow:
                at = QPointF(0.3f * w, H - 1.8f * h);
                break;
            case ButtonIdTurn:
                at = QPointF(1.3f * w, H - 1.2f * h);
                break;
            default:
                break;
        }
        m_buttons[static_cast<size_t>(id)].emplace(std::move(image), at.x, at.y);
    }
    if (joystick) {
        std::shared_ptr<QBitmap> base = loadUiPixmap("menu/joy.png");
        std::shared_ptr<QBitmap> knob = loadUiPixmap("menu/joy_knob.png");
        const float bw = base ? static_cast<float>(base->width()) : 0;
        const float bh = base ? static_cast<float>(base->height()) : 0;
        m_joystick = std::make_unique<QJoystick>(std::trunc(0.75f * bw), std::trunc(H - 0.75f * bh), base, knob,
                                                 QJoystick::Type::Start, 1.0f);
    }
}

int Skyfray::getButtonId(QPointF pos) const {
    for (int id = 0; id < ButtonIdNone; ++id) {
        const std::optional<Button>& button = m_buttons[static_cast<size_t>(id)];
        if (!button) continue;
        const QRectF& r = button->rect;
        if (pos.x >= r.x && pos.y >= r.y && pos.x < r.x + r.w && pos.y < r.y + r.h) return id;
    }
    return ButtonIdNone;
}

void Skyfray::setFingerButton(int fingerIndex, int id) {
    for (int& finger : m_fingerIds) {
        if (finger == fingerIndex) finger = -1;
    }
    if (id != ButtonIdNone) m_fingerIds[static_cast<size_t>(id)] = fingerIndex;
}

bool Skyfray::isPressing(int id) const { return m_mode == Mode::Play && m_fingerIds[static_cast<size_t>(id)] >= 0; }

bool Skyfray::isBraking() const {
    if (!m_joystick) return isPressing(ButtonIdSlow);
    if (m_joystick->getPower() < 0.5f) return true;
    return m_player && std::cos(m_joystick->getAngle()) * m_player->targetDirection() < 0;
}

bool Skyfray::isPauseMenuShown() const {
    return m_mode == Mode::Paused && m_menus.current == "GameMenuMsg" && m_menus.lastAction == GameMenuAction::None;
}

bool Skyfray::menusTouch(QTouchType type) {
    // Until the pause screen has its items, any tap on it goes back to the
    // flight, as its resume item would.
    if (!isPauseMenuShown()) return false;
    if (type == QTouchType::Down) resumeFromPauseMenu();
    return true;
}

void Skyfray::resumeFromPauseMenu() {
    m_menus.current.clear();
    setMode(Mode::Play);
    m_audio.startAudio();
}

void Skyfray::openPauseMenu() {
    if (m_mode != Mode::Play) return;
    m_menus.selectGameMenu(GameMenuAction::None);
    setMode(Mode::Paused);
}

bool Skyfray::onBack() {
    if (isPauseMenuShown()) {
        resumeFromPauseMenu();
        return true;
    }
    if (!m_player) return false;
    openPauseMenu();
    return true;
}

void Skyfray::onTouch(int index, QTouchType type, float x, float y) {
    if (menusTouch(type)) return;
    if (m_joystick && m_joystick->onTouch(index, type, x, y)) return;
    if (index >= MAX_FINGERS || index < 0) return;
    const int id = getButtonId(QPointF(x, y));
    const float W = static_cast<float>(m_size.width), H = static_cast<float>(m_size.height);
    if (Config::mode() != Config::Mode::Normal && m_player && y < 0.1f * H) {
        // Test builds: a tap along the top edge puts the plane over that part
        // of the terrain.
        const float b = (x - static_cast<float>(m_size.width / 2)) / (W / 1.5f) + 0.5f;
        if (b > 0 && b < 1) {
            m_x = b * worldWidth();
            if (std::fabs(m_player->speed.x) < 5 * m_scale) m_player->speed.x = 5 * m_scale * m_player->direction();
            const PointF3 p = m_player->pos();
            m_player->setPos(PointF3{m_x, std::min(p.y, -200 * m_scale), p.z});
            return;
        }
    }
    QPointF& start = m_fingerStart[static_cast<size_t>(index)];
    switch (type) {
        case QTouchType::Move:
            // A sliding finger keeps the button it went down on.
            return;
        case QTouchType::Down:
            if (id == ButtonIdTurn) swapDirection();
            if (id == ButtonIdNone) {
                start = QPointF(x, y);
                if (m_mode == Mode::Failed || m_mode == Mode::Completed) {
                    loadMission();
                    start.x = -1;
                } else if (m_mode == Mode::Paused) {
                    m_audio.startAudio();
                    start.x = -1;
                }
            }
            setFingerButton(index, id);
            return;
        case QTouchType::Up:
            if (id == ButtonIdNone) swipe(start, x, y);
            if (id == ButtonIdMenu) openPauseMenu();
            start.x = -1;
            setFingerButton(index, ButtonIdNone);
            return;
    }
}

void Skyfray::swipe(QPointF start, float x, float y) {
    const float W = static_cast<float>(m_size.width);
    if (!m_player || !(start.x > 0 && start.x < W)) return;
    const PointF3 p = m_player->pos();
    const int px = static_cast<int>(p.x);
    const float ground = std::min(groundHeight(static_cast<float>(px)), baseHeight(px));
    const bool airborne = p.y + m_player->height() < ground - 3 * m_scale;
    const bool slow = std::fabs(m_player->speed.x) < 3 * m_scale;
    if (!airborne && !slow) return;
    const float dx = x - start.x, dy = y - start.y;
    if (std::fabs(dx) <= std::fabs(dy)) return;
    const float direction = m_player->direction();
    if ((dx < -20 * m_scale && direction > 0) || (dx > 20 * m_scale && direction < 0)) swapDirection();
}

void Skyfray::readControls() {
    if (m_acc) {
        m_steering.angle1 = m_acc->_angle1;
        m_steering.angle2 = m_acc->_angle2;
    }
    if (const platform::Host* host = context()->platform().host) {
        for (const platform::KeyEvent& key : host->keys()) onKey(key.name, key.down);
    }
    m_steering.joystickPower = m_joystick ? m_joystick->getPower() : 0;
    m_steering.joystickAngle = m_joystick ? m_joystick->getAngle() : 0;
}

void Skyfray::onKey(const std::string& name, bool down) {
    DesktopKeys::Action action = DesktopKeys::Action::None;
    if (!m_keys.onKey(name, down, action)) return;
    using Action = DesktopKeys::Action;
    switch (action) {
        case Action::Gun:
            return onButtonKey(ButtonIdGun, down);
        case Action::Bomb:
            return onButtonKey(ButtonIdBomb, down);
        case Action::Slow:
            return onButtonKey(ButtonIdSlow, down);
        case Action::Turn:
            return onButtonKey(ButtonIdTurn, down);
        case Action::Menu:
            return onButtonKey(ButtonIdMenu, down);
        case Action::Left:
        case Action::Right:
            if (!m_joystick) {
                // An arrow against the flight turns the plane; with it, nothing.
                const bool against = m_player && (action == Action::Left) == (m_player->targetDirection() > 0);
                if (!down || against) onButtonKey(ButtonIdTurn, down);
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

void Skyfray::onButtonKey(int id, bool down) {
    if (menusTouch(down ? QTouchType::Down : QTouchType::Up)) return;
    const int finger = keyFinger(id);
    if (!down) {
        const bool held = m_fingerIds[static_cast<size_t>(id)] == finger;
        if (id == ButtonIdMenu && held) openPauseMenu();
        if (held) setFingerButton(finger, ButtonIdNone);
        return;
    }
    if (!m_buttons[static_cast<size_t>(id)]) return;
    if (m_mode == Mode::Failed || m_mode == Mode::Completed) {
        // As a tap beside the buttons would: fly the mission again.
        loadMission();
        return;
    }
    if (id == ButtonIdTurn) swapDirection();
    setFingerButton(finger, id);
}

void Skyfray::steerByKeys() {
    using Action = DesktopKeys::Action;
    const float dx = static_cast<float>(m_keys.held(Action::Right)) - static_cast<float>(m_keys.held(Action::Left));
    const float dy = static_cast<float>(m_keys.held(Action::Down)) - static_cast<float>(m_keys.held(Action::Up));
    const int finger = keyFinger(ButtonIdNone);
    // A finger on the stick has it; the keys wait.
    if (m_joystick->pressedIndex >= 0 && m_joystick->pressedIndex != finger) return;
    if (dx == 0 && dy == 0) {
        if (m_joystick->pressedIndex == finger) m_joystick->reset();
        return;
    }
    const float r = static_cast<float>(m_joystick->size()) / std::sqrt(dx * dx + dy * dy);
    m_joystick->setPosition(dx * r, dy * r, finger);
}

void Skyfray::drawControls(QPainter& painter) {
    painter.save();
    painter.clearClipping();
    for (int id = 0; id < ButtonIdNone; ++id) {
        const std::optional<Button>& button = m_buttons[static_cast<size_t>(id)];
        if (!button || !button->pixmap) continue;
        const int weapon = id == ButtonIdBomb || id == ButtonIdGun ? id - 2 : -1;
        const bool armed = weapon >= 0 && static_cast<size_t>(weapon) < m_player->weapons.size();
        const int ammo = armed ? m_player->weapons[static_cast<size_t>(weapon)].ammo : -1;
        painter.setOpacity(isPressing(id) || (armed && ammo == 0) ? 0.25f : 0.5f);
        const QRectF& r = button->rect;
        painter.drawPixmap(r.x, r.y, button->pixmap);
        if (!armed || ammo < 0) continue;
        if (tinyTextFont) {
            tinyTextFont->draw(painter, TEXT_COLOR, r.x + 0.5f * r.w, r.y + 0.85f * r.h, std::to_string(ammo),
                               QPainter::QAlign::Center);
        }
        const ObjImage& icon = m_weaponPixmaps[static_cast<size_t>(weapon)];
        if (icon.bitmap) {
            painter.drawPixmap(r.x + (r.w - static_cast<float>(icon.width)) * 0.5f,
                               r.y + (r.h - static_cast<float>(icon.height)) * 0.5f, icon.bitmap);
        }
    }
    painter.restore();
    if (m_joystick) {
        painter.save();
        painter.setOpacity(m_joystick->getPower() > 0 ? 0.25f : 0.5f);
        m_joystick->draw(painter);
        painter.restore();
    }
}
