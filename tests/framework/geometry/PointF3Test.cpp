/*
 * Checks the length and arithmetic of PointF3. Added, substracted and multiplied return a new
 * point and leave the receiver alone, while add, substract and multiply change the receiver
 * itself. Copies, one of ZERO included, must not stay tied to their source.
 */
#include <gtest/gtest.h>

#include "framework/geometry/GeometryPrinters.h"
#include "framework/geometry/PointF3.h"

TEST(PointF3Test, DistIsTheLengthOfTheVector) {
    struct Case {
        PointF3 p;
        float dist;
    };
    const Case cases[] = {
        {{3, 4, 0}, 5.0f}, {{0, 0, 0}, 0.0f}, {{2, 3, 6}, 7.0f}, {{-2, -3, -6}, 7.0f}, {{0, 0, -4}, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.p));
        EXPECT_FLOAT_EQ(c.p.dist(), c.dist);
    }
    // The difference is (3, 4, 0), so its length is 5.
    EXPECT_FLOAT_EQ(PointF3(4, 6, 1).substracted(PointF3(1, 2, 1)).dist(), 5.0f);
}

TEST(PointF3Test, VerbsChangeInPlaceParticiplesDoNot) {
    PointF3 p(1, 2, 3);
    EXPECT_EQ(p.added(PointF3(1, 1, 1)), PointF3(2, 3, 4));
    EXPECT_EQ(p.added(-1, 0, 1), PointF3(0, 2, 4));
    EXPECT_EQ(p.substracted(PointF3(1, 2, 4)), PointF3(0, 0, -1));
    EXPECT_EQ(p.multiplied(-2), PointF3(-2, -4, -6));
    EXPECT_EQ(p, PointF3(1, 2, 3));

    // From here each call starts from the result of the one before, so reordering them breaks the
    // later expectations.
    p.add(PointF3(1, 1, 1));
    EXPECT_EQ(p, PointF3(2, 3, 4));
    p.add(1, 0, -1);
    EXPECT_EQ(p, PointF3(3, 3, 3));
    p.substract(PointF3(1, 2, 3));
    EXPECT_EQ(p, PointF3(2, 1, 0));
    p.substract(2, 0, -1);
    EXPECT_EQ(p, PointF3(0, 1, 1));
    p.multiply(3);
    EXPECT_EQ(p, PointF3(0, 3, 3));
}

TEST(PointF3Test, CopiesAreIndependentAndZeroIsTheOrigin) {
    EXPECT_EQ(PointF3::ZERO, PointF3(0, 0, 0));
    PointF3 p;
    p.set(PointF3(1, 2, 3));
    PointF3 q(p);
    q.add(1, 1, 1);
    EXPECT_EQ(p, PointF3(1, 2, 3));
    PointF3 z(PointF3::ZERO);
    z.add(5, 5, 5);
    EXPECT_EQ(PointF3::ZERO, PointF3(0, 0, 0));
}
