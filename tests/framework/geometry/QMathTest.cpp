/*
 * Checks the squared length and length of a 2D vector, and the wrapping of an angle in radians
 * into the range from -pi to pi.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/geometry/QMath.h"

TEST(QMathTest, SqrAndLength) {
    EXPECT_FLOAT_EQ(QMath::Sqr(3, 4), 25.0f);
    EXPECT_FLOAT_EQ(QMath::Sqr(-3, -4), 25.0f);
    EXPECT_FLOAT_EQ(QMath::length(3, -4), 5.0f);
    EXPECT_FLOAT_EQ(QMath::length(0, 0), 0.0f);
}

// Whole turns are taken off one at a time, so the expected values are the same
// chain of single-precision steps.
TEST(QMathTest, NormalizedAngleTakesOffWholeTurns) {
    const float pi = 3.1415927f;
    const float turn = 6.2831855f;
    struct Case {
        float a, expected;
    };
    // Both ends belong to the range, so pi and -pi stay as they are; 3.2 lies just past pi and
    // becomes about -3.083.
    const Case cases[] = {
        {0.0f, 0.0f},
        {1.0f, 1.0f},
        {pi, pi},
        {-pi, -pi},
        {7.0f, 7.0f - turn},
        {-7.0f, -7.0f + turn},
        {3.2f, 3.2f - turn},
        {-3.2f, -3.2f + turn},
        {20.0f, 20.0f - turn - turn - turn},
        {-20.0f, -20.0f + turn + turn + turn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        EXPECT_EQ(QMath::normalizedAngle(c.a), c.expected);
    }
}

TEST(QMathTest, NormalizedAngleEndsForAnyInput) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(QMath::normalizedAngle(inf), inf);
    EXPECT_EQ(QMath::normalizedAngle(-inf), -inf);
    EXPECT_TRUE(std::isnan(QMath::normalizedAngle(NAN)));
    // At 1.0e9 neighbouring floats are 64 apart, so taking off a turn of 6.28 changes nothing, and
    // a loop that did just that would never end.
    for (float a : {1.0e9f, -1.0e9f, 3.0e38f, 2.0e7f, -2.0e7f}) {
        SCOPED_TRACE(a);
        const float n = QMath::normalizedAngle(a);
        EXPECT_GE(n, -QMath::PI);
        EXPECT_LE(n, QMath::PI);
    }
}
