#pragma once

#include "framework/geometry/QSize.h"

// The least sizes that a player can read and tap on the screen in use, in
// screen pixels: what a finger needs does not shrink with the pixels, so the
// sizes follow the screen's dots per inch, and text also keeps a share of the
// screen's height so that it reads on a large screen held further away.
struct ReadableSizes {
    static constexpr float MM_PER_INCH = 25.4f;
    // A thumb's tap lands within about 9 mm.
    static constexpr float TOUCH_MM = 9.0f;
    // Capital letters of text a player reads.
    static constexpr float CAPITALS_MM = 2.0f;
    static constexpr float CAPITALS_SHARE_OF_HEIGHT = 0.025f;

    float pixelsPerMm = 0;
    float touch = 0;     // the least width and height of a tappable thing
    float capitals = 0;  // the least height of a body text's capitals

    // screen: the landscape display size; dotsPerInch as the host reports it
    // (a value that is not a positive number leaves the minimums at 0).
    static ReadableSizes compute(QSize screen, float dotsPerInch);
};
