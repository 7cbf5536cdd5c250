/*
 * Checks the 2D transform matrix by what it does to points and, where points cannot show it, by
 * its single entries. Operations append: each one acts on the result of those before it, with x to
 * the right and y down. Six entries carry the 2D part, and tests that start from fullMatrix watch
 * what happens to the others. Mapped points are compared within ROUNDING, since rotations are not
 * exact in single precision.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/geometry/GeometryPrinters.h"
#include "framework/geometry/QMatrix.h"

namespace {

// cos 90 degrees comes out near -4.4e-8 in single precision.
constexpr float ROUNDING = 1e-5f;

// A failure names the point that was mapped, which the got and wanted coordinates alone do not
// tell.
void expectMaps(const QMatrix& m, QPointF from, QPointF to) {
    const QPointF got = m.map(from);
    EXPECT_NEAR(got.x, to.x, ROUNDING) << testing::PrintToString(from);
    EXPECT_NEAR(got.y, to.y, ROUNDING) << testing::PrintToString(from);
}

// Every entry different, and a bottom row that is not (0 0 0 1), so a product
// that drops or misplaces a term shows.
platform::Matrix4x4 fullMatrix() {
    platform::Matrix4x4 m;
    for (int i = 0; i < 16; ++i) {
        // Gives the values 2 to 17, so no entry is 0 or 1, numbers that would hide a wrong or
        // dropped factor.
        m.m[i] = static_cast<float>(i + 2);
    }
    return m;
}

// Rows 0 and 1 produce x and y, column 2 belongs to depth and column 3 holds the offset, which
// leaves six entries for the 2D part.
bool isAffineEntry(int row, int column) { return row < 2 && column != 2; }

// The build function gets an identity matrix and adds its steps; the finished matrix must then map
// the first point to the second.
struct Composition {
    std::string name;
    std::function<void(QMatrix&)> build;
    QPointF from, to;
};

}  // namespace

// Each step applies after the ones before it, in screen space.
TEST(QMatrixTest, CompositionsApplyInCallOrder) {
    const Composition cases[] = {
        {"identity", [](QMatrix&) {}, {3, 4}, {3, 4}},
        {"rotate 90 turns clockwise on screen", [](QMatrix& m) { m.rotate(90); }, {1, 0}, {0, 1}},
        {"rotate 90 takes y down to x left", [](QMatrix& m) { m.rotate(90); }, {1, 2}, {-2, 1}},
        {"rotate -90", [](QMatrix& m) { m.rotate(-90); }, {1, 0}, {0, -1}},
        {"rotate 30", [](QMatrix& m) { m.rotate(30); }, {0, 2}, {-1, 1.7320508f}},
        {"translate then rotate",
         [](QMatrix& m) {
             // The origin moves to (10, 0) first, and the turn then carries it to (0, 10).
             m.translate(10, 0);
             m.rotate(90);
         },
         {0, 0},
         {0, 10}},
        {"rotate then translate",
         [](QMatrix& m) {
             // The turn leaves the origin where it is, so just the offset shows.
             m.rotate(90);
             m.translate(10, 0);
         },
         {0, 0},
         {10, 0}},
        {"mirror about y = 5",
         [](QMatrix& m) {
             // The y coordinate goes 2, -3, 3, 8: the mirror line is moved to 0, flipped and moved
             // back.
             m.translate(0, -5);
             m.scale(1, -1);
             m.translate(0, 5);
         },
         {3, 2},
         {3, 8}},
        {"scale then translate keeps the offset",
         [](QMatrix& m) {
             // (1, 1) doubles to (2, 2) before the offset is added.
             m.scale(2, 2);
             m.translate(10, 20);
         },
         {1, 1},
         {12, 22}},
        {"translate then scale scales the offset",
         [](QMatrix& m) {
             // (1, 1) becomes (11, 21) first, so the offset is doubled with the point.
             m.translate(10, 20);
             m.scale(2, 2);
         },
         {1, 1},
         {22, 42}},
        {"scale of a translation",
         [](QMatrix& m) {
             m.translate(5, 7);
             m.scale(2, 3);
         },
         {0, 0},
         {10, 21}},
        {"skew x", [](QMatrix& m) { m.skew(1, 0); }, {0, 2}, {2, 2}},
        {"skew y", [](QMatrix& m) { m.skew(0, 1); }, {2, 0}, {2, 2}},
        {"skew after a translation",
         [](QMatrix& m) {
             // The skew adds 2 * y to x and sees the y already moved: (1, 0) becomes (1, 3), then
             // x = 1 + 2 * 3 = 7.
             m.translate(0, 3);
             m.skew(2, 0);
         },
         {1, 0},
         {7, 3}},
        {"multiply applies its argument last",
         [](QMatrix& m) {
             m.translate(1, 0);
             QMatrix s;
             s.scale(2, 2);
             m.multiply(s);
         },
         {1, 0},
         {4, 0}},
        {"multiply by itself squares the old matrix",
         [](QMatrix& m) {
             // Receiver and argument are one object here, so the product must not read entries it
             // has already overwritten. The first pass takes (0, 0) to (1, 0); the second turns
             // that to (0, 1) and moves it to (1, 1).
             m.rotate(90);
             m.translate(1, 0);
             m.multiply(m);
         },
         {0, 0},
         {1, 1}},
    };
    for (const Composition& c : cases) {
        SCOPED_TRACE(c.name);
        QMatrix m;
        // This offset is there to be wiped: a reset that left it behind would shift the points of
        // every case by 100.
        m.translate(100, 100);
        m.reset();
        c.build(m);
        expectMaps(m, c.from, c.to);
    }
}

// The degree factor is single precision, so 90 degrees is a hair short of a
// quarter turn and its cosine a tiny negative number rather than 0.
TEST(QMatrixTest, Rotate90KeepsSinglePrecisionRounding) {
    QMatrix m;
    m.rotate(90);
    // The tolerance is far smaller than the value itself, so an exact 0 would fail.
    EXPECT_NEAR(m.matrix.at(0, 0), -4.371139e-8f, 1e-9f);
    EXPECT_NEAR(m.matrix.at(1, 1), -4.371139e-8f, 1e-9f);
    EXPECT_FLOAT_EQ(m.matrix.at(1, 0), 1.0f);
    EXPECT_FLOAT_EQ(m.matrix.at(0, 1), -1.0f);
}

// The painter's way to put a transform before an existing matrix.
TEST(QMatrixTest, MultiplyOntoABuiltTransformPutsItFirst) {
    QMatrix existing;
    existing.rotate(90);
    QMatrix first;
    first.translate(10, 0);
    // The object now translates and then rotates, so the origin goes to (10, 0) and on to (0, 10).
    first.multiply(existing);
    expectMaps(first, {0, 0}, {0, 10});
    // The argument is read and not changed: its rotation keeps the origin in place, while an
    // offset leaking into it would move the point.
    expectMaps(existing, {0, 0}, {0, 0});
}

TEST(QMatrixTest, OnlyTheAffineEntriesChange) {
    // The list has no scale, because that one also changes column 2; the next test covers it.
    const std::pair<std::string, std::function<void(QMatrix&)>> operations[] = {
        {"rotate", [](QMatrix& m) { m.rotate(30); }},
        {"translate", [](QMatrix& m) { m.translate(3, 4); }},
        {"skew", [](QMatrix& m) { m.skew(0.5f, 0.25f); }},
        {"multiply", [](QMatrix& m) { m.multiply(QMatrix(fullMatrix())); }},
    };
    const platform::Matrix4x4 before = fullMatrix();
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        QMatrix m(before);
        operation(m);
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                if (!isAffineEntry(row, column)) {
                    EXPECT_EQ(m.matrix.at(row, column), before.at(row, column)) << row << column;
                }
            }
        }
    }
}

TEST(QMatrixTest, ScaleAlsoScalesTheDepthColumnOfItsRows) {
    const platform::Matrix4x4 before = fullMatrix();
    QMatrix m(before);
    m.scale(2, 3);
    for (int column = 0; column < 4; ++column) {
        // Whole rows are multiplied, depth and offset included. The entries are small whole
        // numbers, so the products are exact and can be compared with ==.
        EXPECT_EQ(m.matrix.at(0, column), before.at(0, column) * 2) << column;
        EXPECT_EQ(m.matrix.at(1, column), before.at(1, column) * 3) << column;
        EXPECT_EQ(m.matrix.at(2, column), before.at(2, column)) << column;
        EXPECT_EQ(m.matrix.at(3, column), before.at(3, column)) << column;
    }
}

// The product takes the bottom row of the receiver into account, and only
// the six affine entries of the factor.
TEST(QMatrixTest, MulUsesTheReceiversBottomRow) {
    const platform::Matrix4x4 a = fullMatrix();
    platform::Matrix4x4 f = fullMatrix();
    for (int i = 0; i < 16; ++i) {
        f.m[i] = f.m[i] * 10;
    }
    QMatrix m(a);
    m.mul(f);
    auto A = [&](int r, int c) { return a.at(r, c); };
    auto F = [&](int r, int c) { return f.at(r, c); };
    // The argument F acts after the receiver A, so row 0 of F is summed against a column of A.
    // Depth is left out, with no F(0, 2) * A(2, 0) term, while the offset F(0, 3) does meet the
    // receiver's bottom row.
    EXPECT_FLOAT_EQ(m.matrix.at(0, 0), F(0, 0) * A(0, 0) + F(0, 1) * A(1, 0) + F(0, 3) * A(3, 0));
    EXPECT_FLOAT_EQ(m.matrix.at(0, 1), F(0, 0) * A(0, 1) + F(0, 1) * A(1, 1) + F(0, 3) * A(3, 1));
    EXPECT_FLOAT_EQ(m.matrix.at(1, 0), F(1, 0) * A(0, 0) + F(1, 1) * A(1, 0) + F(1, 3) * A(3, 0));
    EXPECT_FLOAT_EQ(m.matrix.at(1, 1), F(1, 0) * A(0, 1) + F(1, 1) * A(1, 1) + F(1, 3) * A(3, 1));
    // In the offset column F(0, 3) is added as it stands. A full product would multiply it by A(3,
    // 3), which is 17 here, so the difference shows.
    EXPECT_FLOAT_EQ(m.matrix.at(0, 3), F(0, 0) * A(0, 3) + F(0, 1) * A(1, 3) + F(0, 3));
    EXPECT_FLOAT_EQ(m.matrix.at(1, 3), F(1, 0) * A(0, 3) + F(1, 1) * A(1, 3) + F(1, 3));
}

TEST(QMatrixTest, CopiesTakeAllEntriesAndStayIndependent) {
    const platform::Matrix4x4 full = fullMatrix();
    const QMatrix source(full);
    auto expectAll = [](const QMatrix& m, const platform::Matrix4x4& want) {
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(m.matrix.m[i], want.m[i]) << i;
        }
    };

    QMatrix copied = source.copy();
    QMatrix constructed(source);
    QMatrix fromPointer(&source);
    QMatrix set;
    set.set(source);
    // Each copy is compared before it is moved; the check of the source after the loop then shows
    // whether such a change reached it.
    for (QMatrix* m : {&copied, &constructed, &fromPointer, &set}) {
        expectAll(*m, full);
        m->translate(1, 1);
    }
    expectAll(source, full);

    // A null pointer gives the same matrix as reset, the identity. The cast states which
    // constructor is meant.
    expectAll(QMatrix(static_cast<const QMatrix*>(nullptr)), platform::Matrix4x4{});
    QMatrix reset(full);
    reset.reset();
    expectAll(reset, platform::Matrix4x4{});
}
