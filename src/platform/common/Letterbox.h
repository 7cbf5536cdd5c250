#pragma once

namespace platform {

// Where the game's fixed-size picture sits inside a window of another size:
// scaled to fit without distortion, centred, with bars on the spare sides.
struct Letterbox {
    float x = 0, y = 0, width = 0, height = 0;  // in window pixels, y from the top

    static Letterbox fit(float pictureWidth, float pictureHeight, float windowWidth, float windowHeight);

    // A window point (y from the top) in picture pixels (y from the top).
    void toPicture(float windowX, float windowY, float pictureWidth, float pictureHeight, float& pictureX,
                   float& pictureY) const;
};

}  // namespace platform
