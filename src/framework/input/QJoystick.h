#pragma once

#include <memory>

#include "framework/core/QTouchType.h"

class QBitmap;
class QPainter;

// The on-screen stick: a base image with a knob that a finger pulls away
// from the base's centre. Power is the knob's distance from the centre in
// radii (0 to 1), the angle its direction (atan2 of the offset, y downward).
class QJoystick {
public:
    enum class Type {
        Fixed = 0,  // the base never moves
        Start = 1,  // the base jumps to where the finger goes down, and back on release
        Drag = 2,   // as Start, and the base follows a finger that pulls beyond the radius
    };

    QJoystick(float x, float y, std::shared_ptr<QBitmap> bg, std::shared_ptr<QBitmap> knob, Type type,
              float maxStartDist = 1.0f);

    // True when the stick took the touch.
    bool onTouch(int index, QTouchType eventType, float x, float y);

    float getPower() const;
    float getPower(float dx, float dy) const;
    float getAngle() const;
    // The radius: half the base image's width.
    int size() const { return m_radius; }
    // Lets go of the stick, as if its finger had lifted.
    void reset();
    void setPosition(float dx, float dy, int fingerIndex);
    void getPosition(float& dx, float& dy) const;

    void draw(QPainter& painter) const;

    float centerX, centerY;
    float initX, initY;
    float dX = 0, dY = 0;
    int pressedIndex = -1;
    std::shared_ptr<QBitmap> bg;
    std::shared_ptr<QBitmap> knob;
    Type type;
    float maxStartDist;

private:
    bool press(int index, float x, float y);
    bool pull(int index, float x, float y);
    bool release(int index);

    int m_radius;
};
