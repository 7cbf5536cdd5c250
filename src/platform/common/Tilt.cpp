#include "platform/common/Tilt.h"

#include <algorithm>
#include <cmath>

namespace platform {

Acceleration accelerationForTilt(float angle1, float angle2) {
    // The filter remaps (ax, ay, az) to (ay, -ax, az) and takes
    // a = atan2(-x, -z), b = atan2(-y, -(x sin a + z cos a)).
    float remappedX = -std::sin(angle2) * std::cos(angle1);
    float remappedY = -std::sin(angle1);
    float remappedZ = -std::cos(angle2) * std::cos(angle1);
    return Acceleration{-remappedY, remappedX, remappedZ};
}

Acceleration virtualTilt(int noseKeys, int depthKeys, float noseStick, float depthStick) {
    // The game climbs on a negative first angle (as a stick pushed up reads),
    // so Up and the stick pushed up both give a negative one.
    float nose = noseKeys != 0 ? -noseKeys * VIRTUAL_KEY_TILT : noseStick * VIRTUAL_STICK_TILT;
    float depth = depthKeys != 0 ? depthKeys * VIRTUAL_KEY_TILT : depthStick * VIRTUAL_STICK_TILT;
    Acceleration reading = accelerationForTilt(nose, depth);
    reading.fromControls = true;
    return reading;
}

float stickPastDeadZone(float value) {
    constexpr float DEAD_ZONE = 0.25f;
    if (std::fabs(value) < DEAD_ZONE) return 0;
    float sign = value < 0 ? -1.0f : 1.0f;
    return sign * std::min(1.0f, (std::fabs(value) - DEAD_ZONE) / (1 - DEAD_ZONE));
}

}  // namespace platform
