#include "platform/web/MotionFrame.h"

namespace platform {

namespace {

constexpr double STANDARD_GRAVITY = 9.80665;

}  // namespace

Acceleration gameAccelerationOf(double x, double y, double z, int screenAngle) {
    // Turn the reading by (angle - 90) degrees about z: a right angle at a
    // time, as screens only stand at right angles.
    int quarterTurns = (((screenAngle - 90) / 90) % 4 + 4) % 4;
    for (; quarterTurns > 0; --quarterTurns) {
        const double turnedX = -y;
        y = x;
        x = turnedX;
    }
    // The browser reports the push that holds the device up; the game
    // expects gravity, which points the other way.
    return Acceleration{static_cast<float>(-x / STANDARD_GRAVITY), static_cast<float>(-y / STANDARD_GRAVITY),
                        static_cast<float>(-z / STANDARD_GRAVITY)};
}

}  // namespace platform
