/*
 * Checks the arithmetic of the integer QPoint and the float QPointF. The integer tests pin down
 * how a scaled coordinate becomes whole again; the float tests cover the in-place and copying
 * operations, projection onto a direction, dot product and length.
 */
#include <gtest/gtest.h>

#include "framework/geometry/GeometryPrinters.h"
#include "framework/geometry/QPoint.h"
#include "framework/geometry/QPointF.h"

// The fraction is dropped, not rounded or floored: -7 * 0.999 is -6.993 and gives -6, where
// flooring or rounding would give -7.
TEST(QPointTest, MultipliedTruncatesTowardZero) {
    struct Case {
        QPoint p;
        float m;
        QPoint expected;
    };
    const Case cases[] = {
        {{3, -3}, 0.5f, {1, -1}},  {{-7, 7}, 0.999f, {-6, 6}}, {{7, 8}, 1.5f, {10, 12}},
        {{5, -5}, -1.0f, {-5, 5}}, {{9, 9}, 0.0f, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m);
        EXPECT_EQ(c.p.multiplied(c.m), c.expected);
    }
}

TEST(QPointTest, AddedAndSubstractedLeaveTheReceiver) {
    const QPoint a(5, -2);
    EXPECT_EQ(a.added(QPoint(1, 10)), QPoint(6, 8));
    EXPECT_EQ(a.substracted(QPoint(1, 10)), QPoint(4, -12));
    EXPECT_EQ(a, QPoint(5, -2));
}

TEST(QPointFTest, VerbsChangeInPlaceParticiplesDoNot) {
    QPointF p(1.0f, 2.0f);
    EXPECT_EQ(p.multiplied(3.0f), QPointF(3.0f, 6.0f));
    EXPECT_EQ(p.added(QPointF(0.5f, -1.0f)), QPointF(1.5f, 1.0f));
    EXPECT_EQ(p.substracted(QPointF(0.5f, -1.0f)), QPointF(0.5f, 3.0f));
    EXPECT_EQ(p, QPointF(1.0f, 2.0f));

    // p carries over from step to step and ends at the origin.
    p.multiply(2.0f);
    EXPECT_EQ(p, QPointF(2.0f, 4.0f));
    p.add(1.0f, -1.0f);
    EXPECT_EQ(p, QPointF(3.0f, 3.0f));
    p.add(QPointF(-3.0f, 1.0f));
    EXPECT_EQ(p, QPointF(0.0f, 4.0f));
    p.substract(1.0f, 1.0f);
    EXPECT_EQ(p, QPointF(-1.0f, 3.0f));
    p.substract(QPointF(-1.0f, 3.0f));
    EXPECT_EQ(p, QPointF(0.0f, 0.0f));
}

// crossed projects onto any direction; crossUnit assumes |v| = 1 and so is
// off by |v|^2 for any other length.
TEST(QPointFTest, CrossedProjectsCrossUnitAssumesUnitLength) {
    struct Case {
        QPointF p, v, crossed, crossUnit;
    };
    // For p (2, 0) and v (1, 1) the dot product is 2 and |v|^2 is 2: crossed gives v * 2 / 2 = (1,
    // 1), crossUnit skips the division and gives (2, 2). With v (0, -1) both agree, and the sign
    // of v cancels out.
    const Case cases[] = {
        {{2, 0}, {1, 1}, {1, 1}, {2, 2}}, {{3, 4}, {0, 2}, {0, 4}, {0, 16}},     {{3, 4}, {0, -1}, {0, 4}, {0, 4}},
        {{1, 0}, {0, 3}, {0, 0}, {0, 0}}, {{-2, -2}, {4, 0}, {-2, 0}, {-32, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.v));
        EXPECT_EQ(c.p.crossed(c.v), c.crossed);
        EXPECT_EQ(c.p.crossUnit(c.v), c.crossUnit);
    }
}

TEST(QPointFTest, DotAndLength) {
    EXPECT_FLOAT_EQ(QPointF(3, 4).length(), 5.0f);
    EXPECT_FLOAT_EQ(QPointF(-3, -4).length(), 5.0f);
    EXPECT_FLOAT_EQ(QPointF(2, -3).dot(QPointF(4, 5)), -7.0f);
}
