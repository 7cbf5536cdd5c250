#pragma once

#include <algorithm>
#include <cmath>

#include "framework/geometry/QMath.h"

// The arc a gun can aim through. Angles are worked from the arc's middle, so
// that a barrel turning toward its goal never swings through the part of the
// circle it cannot reach, whichever way the angles wrap.
class AimArc {
public:
    AimArc(float low, float high) : m_middle((low + high) / 2), m_half((high - low) / 2) {}

    // The angle seen from the middle: within +-half inside the arc, up to
    // +-PI outside it.
    float fromMiddle(float angle) const { return QMath::normalizedAngle(angle - m_middle); }
    bool contains(float angle) const { return std::fabs(fromMiddle(angle)) <= m_half; }
    // The nearest angle from the middle that the arc allows.
    float limited(float fromMiddle) const { return std::clamp(fromMiddle, -m_half, m_half); }
    float toAngle(float fromMiddle) const { return QMath::normalizedAngle(m_middle + fromMiddle); }

private:
    float m_middle;
    float m_half;
};
