#pragma once

#include <string>

#include "framework/geometry/PointF3.h"

// A part mounted on objects of a kind: which model, where, at what angle.
struct AttachedModel {
    std::string name;
    PointF3 pos;  // offset from the carrier; x and y already in world units
    float angle = 0;
};
