/*
 * Turns the reported size to landscape and derives the world and interface scales from it.
 */
#include "game/view/ScreenMetrics.h"

#include <algorithm>

ScreenMetrics ScreenMetrics::compute(QSize screen, float deviceScale) {
    int w = screen.width, h = screen.height;
    if (w < h) std::swap(w, h);
    ScreenMetrics metrics;
    metrics.m_size = QSize(w, h);
    metrics.m_screenWidth = static_cast<float>(w);
    // The larger ratio wins: 1280 x 800 gives 2.22 from the height, not 2 from the width.
    metrics.m_scale = std::max(static_cast<float>(h) / 360.0f, static_cast<float>(w) / 640.0f);
    // Device scales below 1 count as 1, so the interface is not enlarged; 2 gives 0.5.
    metrics.uiScale = 1.0f / std::max(deviceScale, 1.0f);
    return metrics;
}
