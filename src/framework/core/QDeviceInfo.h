#pragma once

#include "framework/geometry/QRectF.h"

class QContext;
struct QSize;
struct QSizeF;

// Device queries the layout uses. Stateless: a new one per question.
class QDeviceInfo {
public:
    explicit QDeviceInfo(const QContext& context) : m_context(context) {}

    // 1 for a screen 4 inches wide, 0.125 more for every further inch.
    float scale() const;
    // True when rounded corners or a cut-out cover part of the screen.
    bool isRoundedScreen() const;
    QSizeF dotsPerInch() const;
    // The part of a screen of `screen` pixels that corners and cut-outs leave
    // free, as the host reports it but never beyond the screen; the whole
    // screen when the host reports nothing usable.
    QRectF safeArea(QSize screen) const;

private:
    const QContext& m_context;
};
