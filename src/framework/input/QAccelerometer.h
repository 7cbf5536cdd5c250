#pragma once

#include <memory>

#include "framework/input/QSensor.h"

// The tilt sensor: the device's acceleration turned into two smoothed
// steering angles. `_angle1` is the wheel-like tilt that steers the nose,
// `_angle2` the tip toward or away from the player that moves the plane in
// depth. Each new reading moves the angles a fifth of the way toward it, once
// a frame whatever the frame rate, and always the short way round the circle.
class QAccelerometer : public QSensor {
public:
    explicit QAccelerometer(QContext& context) : QSensor(context) {}

    // A new accelerometer, or null when the device reports none.
    static std::unique_ptr<QAccelerometer> create(QContext& context);
    static bool isSupported(QContext& context);

    float x() const { return _x; }
    float y() const { return _y; }
    float z() const { return _z; }
    float angleX() const { return _angle2; }
    float angleY() const { return _angle1; }
    float maxValue() const { return 2.0f; }

    // Reads the platform's accelerometer and filters it; nothing when the
    // device has no reading this frame.
    void update() override;
    // One filter step for the acceleration (ax, ay, az) in g, device frame.
    void onReading(float ax, float ay, float az);

    float _x = 0, _y = 0, _z = 0;
    float _angle1 = 0, _angle2 = 0;
    // The last reading was made from keys or a stick, not measured.
    bool _fromControls = false;
};
