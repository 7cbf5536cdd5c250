#pragma once

#include "framework/geometry/QSize.h"

// The sizes every layout is computed from, fixed when the view is created.
struct ScreenMetrics {
    QSize m_size;  // always landscape: width >= height
    float m_screenWidth = 0;
    float m_scale = 1;  // 1.0 on the 640 x 360 reference screen
    float uiScale = 1;  // <= 1: interface shrinks on physically large screens

    // `screen` as the host reports it (possibly portrait); `deviceScale` is
    // QDeviceInfo::scale().
    static ScreenMetrics compute(QSize screen, float deviceScale);
};
