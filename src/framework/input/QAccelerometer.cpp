/*
 * Turns platform readings into two smoothed tilt angles: update() fetches a reading and
 * onReading() remaps its axes, works out the raw angles and moves the stored ones toward them.
 */
#include "framework/input/QAccelerometer.h"

#include <cmath>

#include "framework/core/QContext.h"
#include "framework/geometry/QMath.h"

namespace {

constexpr float FILTER = 0.2f;

float wrap(float angle) {
    // An infinite angle would never leave the loops below, and a NaN would stay in the smoothed
    // angles for good.
    if (!std::isfinite(angle)) return 0;
    while (angle > QMath::PI) angle -= 2 * QMath::PI;
    while (angle < -QMath::PI) angle += 2 * QMath::PI;
    return angle;
}

}  // namespace

bool QAccelerometer::isSupported(QContext& context) {
    const platform::Sensors* sensors = context.platform().sensors;
    return sensors && sensors->accelerometer().has_value();
}

std::unique_ptr<QAccelerometer> QAccelerometer::create(QContext& context) {
    if (!isSupported(context)) return nullptr;
    return std::make_unique<QAccelerometer>(context);
}

void QAccelerometer::update() {
    const platform::Sensors* sensors = context->platform().sensors;
    if (!sensors) return;
    if (auto reading = sensors->accelerometer()) {
        _fromControls = reading->fromControls;
        onReading(reading->x, reading->y, reading->z);
    }
}

void QAccelerometer::onReading(float ax, float ay, float az) {
    // The device frame is remapped so that the phone held sideways, as the
    // game is played, reads like a steering wheel.
    _x = ay;
    _y = -ax;
    _z = az;
    float a = wrap(std::atan2(-_x, -_z));
    // Needs a first: the bracket comes to minus the length of (_x, _z), so b stays within a
    // quarter turn either way.
    float b = wrap(std::atan2(-_y, -(_x * std::sin(a) + _z * std::cos(a))));
    // Wrapping the difference takes the short way: from 3.0 to -3.0 it is 0.28, not -6.
    _angle1 = wrap(_angle1 + FILTER * wrap(b - _angle1));
    _angle2 = wrap(_angle2 + FILTER * wrap(a - _angle2));
    onChanged();
}
