/*
 * Feeds made-up readings to the accelerometer through a fake platform and checks the tilt angles
 * it works out. The fixture attaches the fake sensors before each test; a test then sets the
 * reading, and an update, made directly or through QSensor::updateAll(), carries it into the
 * smoothed angles. The angles start at zero and approach their target gradually, so the number of
 * updates decides what a test may expect.
 */
#include "framework/input/QAccelerometer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/core/QContext.h"
#include "platform/common/Tilt.h"
#include "support/AttachedPlatform.h"
#include "support/FakeHost.h"

namespace {

class FakeSensors : public platform::Sensors {
public:
    std::optional<platform::Acceleration> accelerometer() const override { return reading; }
    // Empty until a test sets it, which stands for a device without an accelerometer.
    std::optional<platform::Acceleration> reading;
};

class QAccelerometerTest : public ::testing::Test {
protected:
    void SetUp() override {
        services.host = &host;
        services.sensors = &sensors;
        m_attached.attach(services);
    }

    AttachedPlatform m_attached;
    FakeHost host;
    FakeSensors sensors;
    platform::Platform services;
};

class CountingListener : public QSensorListener {
public:
    void valueChanged() override { ++changes; }
    int changes = 0;
};

}  // namespace

TEST_F(QAccelerometerTest, ExistsOnlyWhenTheDeviceReportsOne) {
    EXPECT_EQ(QAccelerometer::create(QContext::instance()), nullptr);
    sensors.reading = platform::Acceleration{0, 0, -1};
    EXPECT_NE(QAccelerometer::create(QContext::instance()), nullptr);
    // A platform with no sensors object must count as unsupported too, not only one whose reading
    // is empty.
    services.sensors = nullptr;
    m_attached.attach(services);
    EXPECT_FALSE(QAccelerometer::isSupported(QContext::instance()));
}

TEST_F(QAccelerometerTest, SettlesOnTheAnglesTheDeviceIsHeldAt) {
    struct Case {
        float angle1, angle2;
    };
    for (Case c : {Case{0, 0}, Case{0.4f, 0}, Case{-0.7f, 0.3f}, Case{0.2f, -0.5f}}) {
        QAccelerometer acc(QContext::instance());
        sensors.reading = platform::accelerationForTilt(c.angle1, c.angle2);
        // Each frame leaves four fifths of the gap, so after 120 frames about 2e-12 of it remains,
        // far inside the 1e-4 allowed.
        for (int frame = 0; frame < 120; ++frame) QSensor::updateAll();
        EXPECT_NEAR(acc.angleY(), c.angle1, 1e-4) << c.angle1 << " " << c.angle2;
        EXPECT_NEAR(acc.angleX(), c.angle2, 1e-4) << c.angle1 << " " << c.angle2;
    }
}

TEST_F(QAccelerometerTest, MovesAFifthOfTheWayEachFrameAndTellsTheListener) {
    QAccelerometer acc(QContext::instance());
    CountingListener listener;
    acc.setListener(&listener);
    sensors.reading = platform::accelerationForTilt(0.5f, 0);
    acc.update();
    EXPECT_NEAR(acc.angleY(), 0.1f, 1e-5);
    // The second step covers a fifth of what is left: 0.1 + (0.5 - 0.1) / 5 = 0.18.
    acc.update();
    EXPECT_NEAR(acc.angleY(), 0.18f, 1e-5);
    EXPECT_EQ(listener.changes, 2);
    // Remapped reading: x = ay, y = -ax.
    EXPECT_FLOAT_EQ(acc.x(), sensors.reading->y);
    EXPECT_FLOAT_EQ(acc.y(), -sensors.reading->x);
    EXPECT_FLOAT_EQ(acc.maxValue(), 2.0f);
}

TEST_F(QAccelerometerTest, TurnsTheShortWayRoundAndSurvivesBrokenReadings) {
    QAccelerometer acc(QContext::instance());
    acc._angle2 = 3.0f;
    // Upside down and tipped: the target is just past -pi, a short step
    // across the wrap from +3.0, not a swing through zero.
    acc.onReading(0, -0.1f, 0.995f);
    // The long way round would give about 3.0 - 6.04 / 5 = 1.79. The magnitude is compared because
    // the angle may change sign at the wrap.
    EXPECT_GT(std::fabs(acc.angleX()), 3.0f);

    acc.onReading(NAN, NAN, NAN);
    EXPECT_TRUE(std::isfinite(acc.angleX()));
    EXPECT_TRUE(std::isfinite(acc.angleY()));
}

TEST_F(QAccelerometerTest, OnlyLiveSensorsArePolled) {
    sensors.reading = platform::accelerationForTilt(0.5f, 0);
    auto acc = std::make_unique<QAccelerometer>(QContext::instance());
    acc.reset();
    QSensor::updateAll();  // must not touch the destroyed sensor
    SUCCEED();
}
