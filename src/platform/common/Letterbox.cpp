/*
 * Scales by the tighter of the two window-to-picture ratios and halves the spare space; toPicture
 * undoes both steps.
 */
#include "platform/common/Letterbox.h"

#include <algorithm>

namespace platform {

Letterbox Letterbox::fit(float pictureWidth, float pictureHeight, float windowWidth, float windowHeight) {
    Letterbox box;
    if (pictureWidth <= 0 || pictureHeight <= 0) return box;
    // A 480x320 picture in a 1280x720 window takes 2.25, not 2.67, giving 1080x720 at x = 100.
    float scale = std::min(windowWidth / pictureWidth, windowHeight / pictureHeight);
    box.width = pictureWidth * scale;
    box.height = pictureHeight * scale;
    box.x = (windowWidth - box.width) * 0.5f;
    box.y = (windowHeight - box.height) * 0.5f;
    return box;
}

void Letterbox::toPicture(float windowX, float windowY, float pictureWidth, float pictureHeight, float& pictureX,
                          float& pictureY) const {
    // Points on the bars fall outside the picture's range.
    pictureX = width > 0 ? (windowX - x) * pictureWidth / width : 0;
    pictureY = height > 0 ? (windowY - y) * pictureHeight / height : 0;
}

}  // namespace platform
