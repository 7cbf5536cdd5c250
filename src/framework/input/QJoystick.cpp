/*
 * Follows one finger on a round stick. A press claims the finger, a pull sets the knob's offset
 * from the centre, and a release puts both back. pressedIndex ties the three together: it is -1
 * while the stick is free, and touches with another index are refused while it is held.
 */
#include "framework/input/QJoystick.h"

#include <cmath>

#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QPainter.h"

// The radius is read through this->bg because the parameter of that name has been moved from by
// then. It relies on m_radius being declared after bg.
QJoystick::QJoystick(float x, float y, std::shared_ptr<QBitmap> bg, std::shared_ptr<QBitmap> knob, Type type,
                     float maxStartDist)
    : centerX(x),
      centerY(y),
      initX(x),
      initY(y),
      bg(std::move(bg)),
      knob(std::move(knob)),
      type(type),
      maxStartDist(maxStartDist),
      m_radius(this->bg ? this->bg->width() / 2 : 0) {}

bool QJoystick::onTouch(int index, QTouchType eventType, float x, float y) {
    switch (eventType) {
        case QTouchType::Down:
            return press(index, x, y);
        case QTouchType::Move:
            return pull(index, x, y);
        case QTouchType::Up:
            return release(index);
    }
    return false;
}

// The touch must lie closer to the centre than maxStartDist, counted in radii. Unless the type is
// Fixed, the centre then moves to the finger and the offset starts at zero.
bool QJoystick::press(int index, float x, float y) {
    if (pressedIndex >= 0) return false;
    // A zero radius (no base image) would make every distance infinite.
    if (m_radius <= 0 || !(getPower(x - centerX, y - centerY) < maxStartDist)) return false;
    pressedIndex = index;
    if (type != Type::Fixed) {
        centerX = x;
        centerY = y;
    }
    dX = x - centerX;
    dY = y - centerY;
    return true;
}

bool QJoystick::pull(int index, float x, float y) {
    if (index != pressedIndex) return false;
    dX = x - centerX;
    dY = y - centerY;
    float power = getPower(dX, dY);
    if (power > 1) {
        // With a radius of 50 and an offset of (100, 0), power is 2 and the unit vector (1, 0).
        // The knob stops at (50, 0), and a Drag base moves 50 along, which keeps the knob under
        // the finger.
        float unitX = dX / (power * m_radius), unitY = dY / (power * m_radius);
        dX = unitX * m_radius;
        dY = unitY * m_radius;
        if (type == Type::Drag) {
            centerX += unitX * (power - 1) * m_radius;
            centerY += unitY * (power - 1) * m_radius;
        }
    }
    return true;
}

bool QJoystick::release(int index) {
    if (index != pressedIndex) return false;
    centerX = initX;
    centerY = initY;
    dX = 0;
    dY = 0;
    pressedIndex = -1;
    return true;
}

float QJoystick::getPower() const { return pressedIndex < 0 ? 0 : getPower(dX, dY); }

float QJoystick::getPower(float dx, float dy) const {
    return m_radius > 0 ? std::sqrt(dx * dx + dy * dy) / static_cast<float>(m_radius) : 0;
}

float QJoystick::getAngle() const { return pressedIndex < 0 ? 0 : std::atan2(dY, dX); }

void QJoystick::reset() {
    if (pressedIndex >= 0) release(pressedIndex);
}

// Stores the offset as given, without limiting it to the radius. With a negative finger index
// getPower() and getAngle() still give 0.
void QJoystick::setPosition(float dx, float dy, int fingerIndex) {
    dX = dx;
    dY = dy;
    pressedIndex = fingerIndex;
}

void QJoystick::getPosition(float& dx, float& dy) const {
    dx = dX;
    dy = dY;
}

void QJoystick::draw(QPainter& painter) const {
    if (bg)
        painter.drawPixmap(centerX - static_cast<float>(bg->width() / 2),
                           centerY - static_cast<float>(bg->height() / 2), bg);
    if (knob) {
        painter.drawPixmap(centerX + dX - static_cast<float>(knob->width() / 2),
                           centerY + dY - static_cast<float>(knob->height() / 2), knob);
    }
}
