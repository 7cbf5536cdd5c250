#include "game/view/NotePlacement.h"

#include <gtest/gtest.h>

namespace {

// On an 800 x 400 screen a 300 x 30 note stands low (centre 328) or high
// (centre 120), across x 250 to 550.
TEST(NotePlacementTest, TheNoteTakesTheFirstPlaceThatCoversNothingElseTheLeastCovered) {
    const QRectF low(300, 320, 40, 20), high(300, 110, 40, 20), highBig(250, 100, 300, 40);
    const QRectF beside(700, 320, 40, 20);  // low, but right of the note
    struct Case {
        const char* what;
        std::vector<QRectF> mustSee;
        float expected;
    } cases[] = {
        {"nothing to see", {}, NotePlacement::LOW},
        {"something beside the low place", {beside}, NotePlacement::LOW},
        {"something in the low place", {low}, NotePlacement::HIGH},
        {"both taken, the high one less", {low, low, high}, NotePlacement::HIGH},
        {"both taken, the low one less", {low, highBig}, NotePlacement::LOW},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(NotePlacement::centerY(c.mustSee, 800, 400, 300, 30), c.expected) << c.what;
    }
}

}  // namespace
