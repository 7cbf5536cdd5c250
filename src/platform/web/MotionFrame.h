#pragma once

#include "platform/host.h"

namespace platform {

// A browser's DeviceMotion reading (accelerationIncludingGravity, m/s², in
// the device's own frame: x to the right and y up the screen as the device
// stands naturally, z out of the screen; a phone lying face up reads
// z = +9.8) as the game's accelerometer expects it: gravity itself in g,
// in the frame of a phone turned to landscape with its top to the left,
// whichever way round the page is shown. `screenAngle` is
// screen.orientation.angle in degrees (90 for that landscape, 270 for the
// other one, 0 for the natural orientation).
Acceleration gameAccelerationOf(double x, double y, double z, int screenAngle);

}  // namespace platform
