#pragma once

#include "platform/host.h"

namespace platform {

// The orthographic projection that maps left..right and bottom..top onto the
// whole target (depth -1..1). With top < bottom, y runs downward.
Matrix4x4 pixelProjection(float left, float right, float bottom, float top);

// A point (x, y, z, 1) under m, keeping only what the clip stage needs:
// x, y and w (depth is chosen per material, not by the geometry).
struct ClipPoint {
    float x, y, w;
};
inline ClipPoint transformed(const Matrix4x4& m, float x, float y, float z) {
    const float* e = m.m;
    return {e[0] * x + e[4] * y + e[8] * z + e[12], e[1] * x + e[5] * y + e[9] * z + e[13],
            e[3] * x + e[7] * y + e[11] * z + e[15]};
}

}  // namespace platform
