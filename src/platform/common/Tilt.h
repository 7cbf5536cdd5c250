#pragma once

#include "platform/host.h"

namespace platform {

// The accelerometer reading of a device held at the given steering angles:
// `angle1` turns the plane's nose (tilting the phone like a wheel), `angle2`
// tips it toward or away from the player. The tilt filter reads exactly these
// angles back from the vector, so scripted and virtual tilt go through the
// same code as a real sensor.
Acceleration accelerationForTilt(float angle1, float angle2);

// How far a held key or a full stick tilts a virtual device, radians.
constexpr float VIRTUAL_KEY_TILT = 0.5f;
constexpr float VIRTUAL_STICK_TILT = 0.7f;

// The tilt of a device made of keys and a game controller, for hosts
// without a real sensor: keys held (+1 for Up or Page Down, -1 for Down or
// Page Up, 0 for neither or both) win over the stick axes (-1 to 1, up
// negative, as controllers report them). The reading says it is made from
// controls.
Acceleration virtualTilt(int noseKeys, int depthKeys, float noseStick, float depthStick);

// A stick axis (-1 to 1) with its dead zone around the centre cut out, so a
// stick just past it tilts just a little.
float stickPastDeadZone(float value);

}  // namespace platform
