/*
 * Turns the attached host's screen measurements into layout values. Each query asks the host
 * again, so a host must be attached before the first one.
 */
#include "framework/core/QDeviceInfo.h"

#include <algorithm>

#include "framework/core/QContext.h"
#include "framework/geometry/QSize.h"
#include "framework/geometry/QSizeF.h"

float QDeviceInfo::scale() const {
    const platform::Host& host = m_context.host();
    // For example, 2400 pixels at 400 dots per inch are 6 inches, which gives a scale of 1.25;
    // below 4 inches it drops under 1.
    float inches = static_cast<float>(host.screenWidth()) / host.dotsPerInch();
    return (inches - 4.0f) * 0.125f + 1.0f;
}

bool QDeviceInfo::isRoundedScreen() const {
    platform::SafeArea safe = m_context.host().safeArea();
    return safe.x > 0 || safe.y > 0;
}

QSizeF QDeviceInfo::dotsPerInch() const {
    float dpi = m_context.host().dotsPerInch();
    return QSizeF(dpi, dpi);
}

QRectF QDeviceInfo::safeArea(QSize screen) const {
    const platform::SafeArea safe = m_context.host().safeArea();
    const float W = static_cast<float>(screen.width), H = static_cast<float>(screen.height);
    const float left = std::max(safe.x, 0.0f), top = std::max(safe.y, 0.0f);
    // Edges are clamped before the size is taken: x -10 and width 500 on a 480 pixel screen give 0
    // to 480.
    const float right = std::min(safe.x + safe.width, W), bottom = std::min(safe.y + safe.height, H);
    // Written so that a NaN edge also falls back to the whole screen.
    if (!(right > left && bottom > top)) return QRectF(0, 0, W, H);
    return QRectF(left, top, right - left, bottom - top);
}
