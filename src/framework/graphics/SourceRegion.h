#pragma once

#include "framework/geometry/QRectF.h"
#include "platform/host.h"

// A region of a bitmap in its logical pixels (x, y from the top left) as
// texture coordinates (origin at the bottom left, 0 to 1). The vertical start
// lies one pixel row below the region's own bottom edge. That offset is how
// sprites are drawn here, and QBitmap::toEditable copies with the same
// conversion so that a copy matches a draw.
inline platform::Rect sourceRegion(int w, int h, const QRectF& r) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    return platform::Rect{r.x / fw, (fh - r.y - r.h - 1) / fh, r.w / fw, r.h / fh};
}
