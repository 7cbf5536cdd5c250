#pragma once

#include <vector>

#include "framework/geometry/QRectF.h"

// Where the mission's notes ("Enemy target destroyed!") stand: on the first
// of their places, low between the controls or high under the heads-up
// display, that covers nothing the player must see; where every place
// covers something, on the one that covers least.
struct NotePlacement {
    // Centre lines as shares of the screen's height, in order of preference.
    static constexpr float LOW = 0.82f;
    static constexpr float HIGH = 0.3f;

    // note: the note's size (its plate) in screen pixels; mustSee: the boxes
    // of the plane and the ringed targets.
    static float centerY(const std::vector<QRectF>& mustSee, float screenW, float screenH, float noteW, float noteH);
};
