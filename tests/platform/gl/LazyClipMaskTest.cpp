// The clip mask waits for a masked draw and is then brought up to date only
// in the box that draw reaches: what each draw asks of depth.
#include "platform/gl/LazyClipMask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace platform {
namespace {

// At 100 pixels a side, a normalised coordinate n falls at pixel (n + 1) x 50, which makes the
// boxes below easy to work out.
const PixelBox TARGET{0, 0, 100, 100};

// A quad of clip space, its corners at the given normalised x and y.
std::vector<GlVertex> quad(float left, float bottom, float right, float top, float w = 1) {
    // Positions are multiplied by w so that dividing by it gives back the x and y passed in. A
    // negative w puts the corner behind the eye.
    auto corner = [w](float x, float y) { return GlVertex{x * w, y * w, w, 0, 0, 0, 0, 0, 0}; };
    return {corner(left, top), corner(right, top), corner(left, bottom), corner(right, bottom)};
}
// Two triangles that share the diagonal from top right to bottom left, matching the corner order
// in quad().
const std::vector<uint16_t> QUAD = {0, 1, 2, 2, 1, 3};

bool same(const PixelBox& a, const PixelBox& b) {
    return a.left == b.left && a.bottom == b.bottom && a.right == b.right && a.top == b.top;
}

TEST(LazyClipMaskTest, ReachedPixelsHoldEveryCoveredPixelWithinTheViewport) {
    const float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<GlVertex> vertices;
        PixelBox expected;
    };
    // Boxes are a pixel wider on each side and then cut to the viewport. The left half ends at 50
    // + 1 = 51 and its left edge stays at 0. The small quad runs from 25 to 35, widened to 24 and
    // 36; without the division by w it would start at 0. Where no box can be worked out, the
    // answer must be the whole target, since one too small would lose part of the mask.
    const Case cases[] = {
        {"the left half, a pixel more each side", quad(-1, -1, 0, 1), {0, 0, 51, 100}},
        {"a small quad, divided by w", quad(-0.5f, -0.5f, -0.3f, -0.3f, 2), {24, 24, 36, 36}},
        {"far beyond the viewport: cut to it", quad(-1000, 0, 1e30f, 1e30f), {0, 49, 100, 100}},
        {"wholly outside: nothing", quad(2, 2, 3, 3), {}},
        {"behind the eye: anywhere", quad(-0.1f, -0.1f, 0.1f, 0.1f, -1), TARGET},
        {"not a number: anywhere", quad(NOT_A_NUMBER, 0, 0.1f, 0.1f), TARGET},
    };
    for (const Case& c : cases) {
        const PixelBox box = reachedPixels(c.vertices.data(), c.vertices.size(), TARGET);
        // Two empty boxes count as equal whatever their coordinates, because both mean that no
        // pixel is reached.
        EXPECT_TRUE(same(box, c.expected) || (box.empty() && c.expected.empty()))
            << c.what << ": " << box.left << " " << box.bottom << " " << box.right << " " << box.top;
    }
}

// prepare() takes the work it returns as done, so the same box asked for twice can get different
// answers. The order of the calls below is therefore part of the test.
TEST(LazyClipMaskTest, EachMaskedDrawGetsTheMaskAndTheClearItNeedsInItsBoxOnly) {
    LazyClipMask mask;
    mask.reset(TARGET, true);
    const PixelBox left{0, 0, 40, 100}, right{60, 0, 100, 100}, inner{70, 10, 90, 20}, all = TARGET;
    EXPECT_FALSE(mask.prepare(all).drawMask) << "no mask: nothing to draw";
    EXPECT_FALSE(mask.prepare(all).clearDepth) << "depth clean from the start";

    const std::vector<GlVertex> rightHalf = quad(0.1f, -1, 1, 1);  // reaches pixels 54..100
    mask.add(rightHalf.data(), rightHalf.size(), QUAD.data(), QUAD.size(), TARGET);
    struct Step {
        const char* what;
        PixelBox box;
        bool clearDepth, drawMask;
    };
    // The mask begins at pixel 54, so the box ending at 40 misses it. The box from 60 to 100 gets
    // it drawn, and the inner one lies within that. The whole target also takes in 54 to 60, where
    // the mask is still undrawn, so it is drawn afresh after a clear.
    const Step steps[] = {
        {"away from the mask: nothing", left, false, false},
        {"over the mask: drawn there, depth still clean", right, false, true},
        {"inside that box: already done", inner, false, false},
        {"the same box again: already done", right, false, false},
        {"the whole target: drawn again, after clearing what it drew", all, true, true},
    };
    for (const Step& step : steps) {
        const LazyClipMask::Work work = mask.prepare(step.box);
        EXPECT_EQ(work.clearDepth, step.clearDepth) << step.what;
        EXPECT_EQ(work.drawMask, step.drawMask) << step.what;
        // The box means something only when there is work to do in it.
        if (work.clearDepth || work.drawMask) {
            EXPECT_TRUE(same(work.box, step.box)) << step.what;
        }
    }

    // Drops the mask's geometry, but what it wrote to depth stays until a draw needs those pixels.
    mask.clear();
    EXPECT_TRUE(mask.prepare(right).clearDepth) << "the old mask's marks are cleared where a draw lands";
    EXPECT_FALSE(mask.prepare(inner).clearDepth) << "once";
    // The last step covered the whole target, yet the mask itself reached only from 54 on, so
    // nothing was written up to 40.
    EXPECT_FALSE(mask.prepare(left).clearDepth) << "where the old mask never drew, nothing to clear";
    EXPECT_TRUE(mask.vertices().empty());

    // Unlike the first reset, this one does not vouch for the depth, so even a box with no mask
    // near it must be cleared first.
    mask.reset(TARGET, false);
    EXPECT_TRUE(mask.prepare(left).clearDepth) << "a fresh depth buffer holds anything";
}

}  // namespace
}  // namespace platform
