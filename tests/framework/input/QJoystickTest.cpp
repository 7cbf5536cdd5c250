/*
 * Drives an on-screen stick with touch events and checks where its base and knob end up. A Down
 * near the centre claims the stick for one finger, Moves of that finger set the offset dX, dY from
 * the base centre, and Up puts everything back to rest. Power is the offset's length as a share of
 * the radius, and the angle is its direction. The three types differ in whether the base stays,
 * jumps to the finger or also follows it.
 */
#include "framework/input/QJoystick.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/graphics/QBitmap.h"

namespace {

// A stick resting at (200, 500) with a base 100 wide: radius 50.
QJoystick makeStick(QJoystick::Type type, float maxStartDist = 1.0f) {
    return QJoystick(200, 500, std::make_shared<QBitmap>(100, 100), std::make_shared<QBitmap>(40, 40), type,
                     maxStartDist);
}

}  // namespace

TEST(QJoystickTest, DownTakesTheStickOnlyNearTheCentreAndOnlyOnce) {
    struct Case {
        QJoystick::Type type;
        float maxStartDist;
        float x, y;
        bool taken;
        float centerX, dX;
    };
    // The start area reaches maxStartDist radii from the rest position, its edge excluded: at 2.0
    // it is 100 wide each way, so a touch 80 away is taken.
    const Case cases[] = {
        {QJoystick::Type::Fixed, 1.0f, 230, 500, true, 200, 30},  // fixed base: the knob jumps to the finger
        {QJoystick::Type::Start, 1.0f, 230, 500, true, 230, 0},   // the base comes to the finger
        {QJoystick::Type::Drag, 1.0f, 230, 500, true, 230, 0},
        {QJoystick::Type::Start, 1.0f, 250, 500, false, 200, 0},  // exactly one radius away: outside
        {QJoystick::Type::Start, 2.0f, 280, 500, true, 280, 0},   // a wider start area
    };
    for (const Case& c : cases) {
        QJoystick stick = makeStick(c.type, c.maxStartDist);
        EXPECT_EQ(stick.onTouch(0, QTouchType::Down, c.x, c.y), c.taken) << c.x;
        EXPECT_FLOAT_EQ(stick.centerX, c.centerX) << c.x;
        EXPECT_FLOAT_EQ(stick.dX, c.dX) << c.x;
    }
    QJoystick stick = makeStick(QJoystick::Type::Start);
    ASSERT_TRUE(stick.onTouch(0, QTouchType::Down, 200, 500));
    // Events of another finger must return false even inside the start area, so that the caller
    // can offer them elsewhere.
    EXPECT_FALSE(stick.onTouch(1, QTouchType::Down, 205, 500)) << "a second finger goes to the buttons";
    EXPECT_FALSE(stick.onTouch(1, QTouchType::Move, 240, 500));
    EXPECT_FALSE(stick.onTouch(1, QTouchType::Up, 240, 500));
    EXPECT_EQ(stick.pressedIndex, 0);
}

TEST(QJoystickTest, PullingBeyondTheRadiusStopsTheKnobOrDragsTheBase) {
    QJoystick start = makeStick(QJoystick::Type::Start);
    start.onTouch(2, QTouchType::Down, 200, 500);
    start.onTouch(2, QTouchType::Move, 200, 580);  // 80 below: power 1.6
    EXPECT_FLOAT_EQ(start.dY, 50);
    EXPECT_FLOAT_EQ(start.centerY, 500);
    EXPECT_FLOAT_EQ(start.getPower(), 1);
    // Screen y grows downwards, so pulling down gives a positive angle.
    EXPECT_NEAR(start.getAngle(), M_PI / 2, 1e-6);

    QJoystick drag = makeStick(QJoystick::Type::Drag);
    drag.onTouch(2, QTouchType::Down, 200, 500);
    drag.onTouch(2, QTouchType::Move, 200, 580);
    EXPECT_FLOAT_EQ(drag.dY, 50);
    // The finger is 80 away and the radius is 50, so the base moves 30, from 500 to 530.
    EXPECT_FLOAT_EQ(drag.centerY, 530) << "the base follows by the excess";
    drag.onTouch(2, QTouchType::Move, 200, 560);
    // Measured from the moved base: 560 - 530 = 30, and 30 / 50 gives the power 0.6.
    EXPECT_FLOAT_EQ(drag.dY, 30);
    EXPECT_NEAR(drag.getPower(), 0.6, 1e-6);
}

TEST(QJoystickTest, ReleaseReturnsToRestAndReadsAsZero) {
    QJoystick stick = makeStick(QJoystick::Type::Drag);
    stick.onTouch(0, QTouchType::Down, 210, 490);
    // This pull is 90 long and drags the base too, so the release has to return to the original
    // rest position, not to where the finger went down.
    stick.onTouch(0, QTouchType::Move, 300, 490);
    EXPECT_TRUE(stick.onTouch(0, QTouchType::Up, 300, 490));
    EXPECT_EQ(stick.pressedIndex, -1);
    EXPECT_FLOAT_EQ(stick.centerX, 200);
    EXPECT_FLOAT_EQ(stick.centerY, 500);
    EXPECT_FLOAT_EQ(stick.getPower(), 0);
    EXPECT_FLOAT_EQ(stick.getAngle(), 0);

    // The third argument is the finger index, which reset() must clear along with the offset.
    stick.setPosition(-20, 0, 3);
    EXPECT_NEAR(stick.getAngle(), M_PI, 1e-6);
    stick.reset();
    // Starting from 1 shows that getPosition really writes the zero.
    float dx = 1, dy = 1;
    stick.getPosition(dx, dy);
    EXPECT_EQ(stick.pressedIndex, -1);
    EXPECT_FLOAT_EQ(dx, 0);
}

TEST(QJoystickTest, WithoutABaseImageTheStickTakesNothing) {
    QJoystick stick(200, 500, nullptr, nullptr, QJoystick::Type::Start);
    // The touch is exactly on the centre, so distance can't be the reason for the refusal: without
    // a base image there is no width to take a radius from.
    EXPECT_FALSE(stick.onTouch(0, QTouchType::Down, 200, 500));
    EXPECT_FLOAT_EQ(stick.getPower(10, 10), 0);
}
