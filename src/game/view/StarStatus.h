#pragma once

#include <array>
#include <memory>

#include "framework/geometry/QMatrix.h"

class QBitmap;
class QPainter;
class SkyfrayEngine;

// A star of the heads-up display. `status` is 0 earned, 1 lost, 2 still
// open, and also the index of the image drawn. A change of status swells the
// star to 1.5 times its size and back over one second.
struct StarStatus {
    explicit StarStatus(int status) : status(status) {}

    // Sets the status, playing "star_up" or "star_down" for a change.
    void setStatus(SkyfrayEngine& engine, int newStatus);
    void onTick(int ticks);
    // Draws the star with its left edge at x, centred on y, and returns the
    // left edge of the next one.
    float draw(QPainter& painter, float x, float y, float starBaseH, int starIndex,
               const std::array<std::shared_ptr<QBitmap>, 3>& starImages);

    float time = 1;
    int status;

    static QMatrix matrix;
};
