/*
 * Scales and shifts x and y into -1..1: for 0 to 200, x = 50 becomes 0.01 * 50 - 1 = -0.5.
 */
#include "platform/gl/MatrixMath.h"

namespace platform {

Matrix4x4 pixelProjection(float left, float right, float bottom, float top) {
    Matrix4x4 result;
    result.at(0, 0) = 2 / (right - left);
    result.at(1, 1) = 2 / (top - bottom);
    result.at(2, 2) = -1;
    result.at(0, 3) = -(right + left) / (right - left);
    result.at(1, 3) = -(top + bottom) / (top - bottom);
    return result;
}

}  // namespace platform
