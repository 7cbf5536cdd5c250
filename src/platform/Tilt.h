#pragma once

#include "platform/host.h"

namespace platform {

// The accelerometer reading of a device held at the given steering angles:
// `angle1` turns the plane's nose (tilting the phone like a wheel), `angle2`
// tips it toward or away from the player. The tilt filter reads exactly these
// angles back from the vector, so scripted and virtual tilt go through the
// same code as a real sensor.
Acceleration accelerationForTilt(float angle1, float angle2);

}  // namespace platform
