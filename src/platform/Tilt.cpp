#include "platform/Tilt.h"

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

}  // namespace platform
