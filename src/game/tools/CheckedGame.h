#pragma once

#include "game/app/Skyfray.h"
#include "game/view/ScreenMetrics.h"

// The application as the content tools use it: laid out for the 1280 x 720
// screen the content is authored for, with images from whatever loader the
// tool has installed, and no mission started by itself.
class CheckedGame : public Skyfray {
public:
    static constexpr int WIDTH = 1280;
    static constexpr int HEIGHT = 720;

    CheckedGame() {
        const ScreenMetrics metrics = ScreenMetrics::compute(QSize(WIDTH, HEIGHT), 1);
        setScreen(metrics.m_size, metrics.m_screenWidth, metrics.m_scale, metrics.uiScale);
    }
};
