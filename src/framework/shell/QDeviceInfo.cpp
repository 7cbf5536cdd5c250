/*
 * Derives layout figures from the host's screen width, dot density and safe area, read afresh on
 * each call.
 */
#include "framework/shell/QDeviceInfo.h"

#include "framework/geometry/QSizeF.h"
#include "framework/shell/QContext.h"

float QDeviceInfo::scale() const {
    const platform::Host& host = m_context.host();
    float inches = static_cast<float>(host.screenWidth()) / host.dotsPerInch();
    // 1620 pixels at 270 dots per inch are 6 inches, which gives 1.25.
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
