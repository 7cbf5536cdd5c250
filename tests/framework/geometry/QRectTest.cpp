/*
 * Checks the integer QRect and the float QRectF side by side: which points lie inside, where the
 * center falls, the union of two rectangles, and the order of constructor arguments. Both types
 * run through the same table of points against a 10 by 10 rectangle at the origin, so their edge
 * rules cannot drift apart.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/geometry/GeometryPrinters.h"
#include "framework/geometry/QRect.h"
#include "framework/geometry/QRectF.h"

namespace {

struct InsideCase {
    int32_t x, y;
    bool inside;
};

// Half-open: the left and top edges are in, the right and bottom edges out.
constexpr InsideCase INSIDE_10X10[] = {
    {0, 0, true},   {9, 9, true},   {5, 5, true},    {10, 5, false}, {5, 10, false},
    {-1, 5, false}, {5, -1, false}, {10, 10, false}, {0, 9, true},   {9, 0, true},
};

}  // namespace

TEST(QRectTest, InsideIsHalfOpen) {
    const QRect r(0, 0, 10, 10);
    for (const InsideCase& c : INSIDE_10X10) {
        // Names the point in a failure, since the loop shares the same two expectations among all
        // rows.
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(r.inside(c.x, c.y), c.inside);
        EXPECT_EQ(r.inside(QPoint(c.x, c.y)), c.inside);
    }
}

// A point needs x <= px < x + w, which no px meets once w is zero or negative. A negative size is
// not flipped round: (-1, -1) stays outside a rectangle of size -5 at the origin.
TEST(QRectTest, EmptyAndNegativeSizesHoldNothing) {
    EXPECT_FALSE(QRect(0, 0, 0, 0).inside(0, 0));
    EXPECT_FALSE(QRect(0, 0, 0, 5).inside(0, 1));
    EXPECT_FALSE(QRect(0, 0, -5, -5).inside(-1, -1));
    EXPECT_FALSE(QRect(0, 0, -5, -5).inside(0, 0));
}

// Half the size is truncated before the corner is added: for y 20 and height -7, -7 / 2 is -3 and
// the center is 17. Truncating the sum 16.5 instead would give 16.
TEST(QRectTest, CenterTruncatesTowardZero) {
    struct Case {
        QRect r;
        QPoint center;
    };
    const Case cases[] = {
        {{0, 0, 5, 5}, {2, 2}},
        {{0, 0, -3, -3}, {-1, -1}},
        {{10, 20, 7, -7}, {13, 17}},
        {{-10, -10, 4, 0}, {-8, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.r));
        EXPECT_EQ(c.r.center(), c.center);
    }
}

TEST(QRectTest, UnitedIsTheBoundingBoxEitherWayRound) {
    struct Case {
        QRect a, b, united;
    };
    const Case cases[] = {
        // An empty rectangle's corner still counts.
        {{0, 0, 0, 0}, {10, 10, 5, 5}, {0, 0, 15, 15}}, {{0, 0, 10, 10}, {5, 5, 10, 10}, {0, 0, 15, 15}},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {0, 0, 10, 10}}, {{-5, -5, 2, 2}, {3, 3, 2, 2}, {-5, -5, 10, 10}},
        {{0, 10, 4, 2}, {10, 0, 2, 4}, {0, 0, 12, 12}},
    };
    // Both orders are tried because the union must not depend on which rectangle is the receiver.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.a) + " + " + testing::PrintToString(c.b));
        EXPECT_EQ(c.a.united(c.b), c.united);
        EXPECT_EQ(c.b.united(c.a), c.united);
    }
}

// The four values differ from one another, so swapped fields would show up.
TEST(QRectTest, ConstructorsSetAndSizeKeepFieldOrder) {
    EXPECT_EQ(QRect(QPoint(1, 2), QSize(3, 4)), QRect(1, 2, 3, 4));
    QRect r;
    r.set(1, 2, 3, 4);
    EXPECT_EQ(r, QRect(1, 2, 3, 4));
    EXPECT_EQ(r.size(), QSize(3, 4));

    const QRectF expected(1, 2, 3, 4);
    EXPECT_EQ(QRectF(QPointF(1, 2), QSizeF(3, 4)), expected);
    EXPECT_EQ(QRectF(QPointF(1, 2), QSize(3, 4)), expected);
    EXPECT_EQ(QRectF(QPoint(1, 2), QSize(3, 4)), expected);
    QRectF f;
    f.set(1, 2, 3, 4);
    EXPECT_EQ(f, expected);
    EXPECT_EQ(f.size(), QSizeF(3, 4));
}

// NaN compares false with any bound, so inside must ask for bounds that hold; rejecting on px < x
// or px >= x + w would let NaN through.
TEST(QRectFTest, InsideIsHalfOpenAndRejectsNaN) {
    const QRectF r(0, 0, 10, 10);
    for (const InsideCase& c : INSIDE_10X10) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(r.inside(static_cast<float>(c.x), static_cast<float>(c.y)), c.inside);
        EXPECT_EQ(r.inside(QPointF(static_cast<float>(c.x), static_cast<float>(c.y))), c.inside);
    }
    EXPECT_TRUE(r.inside(9.999f, 0.0f));
    EXPECT_FALSE(r.inside(-0.001f, 5.0f));
    EXPECT_FALSE(r.inside(NAN, 5.0f));
    EXPECT_FALSE(r.inside(5.0f, NAN));
    EXPECT_FALSE(QRectF(0, 0, -5, -5).inside(-1, -1));
}

// Unlike QRect, the half is kept: 1 + -3 / 2 is -0.5.
TEST(QRectFTest, CenterIsHalfWayForAnySize) {
    EXPECT_EQ(QRectF(0, 0, 5, 5).center(), QPointF(2.5f, 2.5f));
    EXPECT_EQ(QRectF(1, 1, -3, 0).center(), QPointF(-0.5f, 1.0f));
}
