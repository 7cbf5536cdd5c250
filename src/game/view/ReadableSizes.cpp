/*
 * Turns lengths in millimetres into screen pixels at the reported density.
 */
#include "game/view/ReadableSizes.h"

#include <algorithm>

ReadableSizes ReadableSizes::compute(QSize screen, float dotsPerInch) {
    ReadableSizes sizes;
    // Written as a negated test so that NaN is caught as well.
    if (!(dotsPerInch > 0)) return sizes;
    sizes.pixelsPerMm = dotsPerInch / MM_PER_INCH;
    sizes.touch = TOUCH_MM * sizes.pixelsPerMm;
    // At 254 dots per inch a millimetre is 10 pixels; on a screen 1080 high, 27 wins over 20.
    sizes.capitals =
        std::max(CAPITALS_MM * sizes.pixelsPerMm, CAPITALS_SHARE_OF_HEIGHT * static_cast<float>(screen.height));
    return sizes;
}
