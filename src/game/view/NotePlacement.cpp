/*
 * Finds the note's height by trying each place in order of preference and adding up how much of
 * the must-see boxes it would cover there.
 */
#include "game/view/NotePlacement.h"

#include <algorithm>

namespace {

// Boxes that overlap each other each count in full, so the sum can exceed the note's own area.
float coveredArea(const std::vector<QRectF>& boxes, const QRectF& note) {
    float area = 0;
    for (const QRectF& b : boxes) {
        const float w = std::min(b.x + b.w, note.x + note.w) - std::max(b.x, note.x);
        const float h = std::min(b.y + b.h, note.y + note.h) - std::max(b.y, note.y);
        if (w > 0 && h > 0) area += w * h;
    }
    return area;
}

}  // namespace

float NotePlacement::centerY(const std::vector<QRectF>& mustSee, float screenW, float screenH, float noteW,
                             float noteH) {
    float best = LOW, least = -1;
    for (const float place : {LOW, HIGH}) {
        const QRectF note((screenW - noteW) * 0.5f, place * screenH - noteH * 0.5f, noteW, noteH);
        const float covered = coveredArea(mustSee, note);
        if (covered <= 0) return place;
        // A negative least means nothing has been measured yet; on a tie the earlier, preferred
        // place stays.
        if (least < 0 || covered < least) {
            least = covered;
            best = place;
        }
    }
    return best;
}
