#pragma once

// The controllers' distances grow with the world scale: the AI tests run on
// the reference screen's world and on that of a 1280 x 720 screen (scale 2),
// with positions and speeds given in reference pixels.
#include <gtest/gtest.h>

#include "framework/geometry/PointF3.h"

class ScaledAiTest : public testing::TestWithParam<float> {
protected:
    PointF3 at(float x, float y, float z = 0) const { return PointF3(x * k, y * k, z * k); }

    const float k = GetParam();
};
