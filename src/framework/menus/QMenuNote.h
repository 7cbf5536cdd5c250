#pragma once

#include <string>

#include "framework/graphics/Color.h"

class QFont;
class QPainter;

// One short text note: it fades in over its first second and out over its last.
class QMenuNote {
public:
    QMenuNote(std::string message, float secs, bool onPlate = false)
        : m_message(std::move(message)), m_secs(secs), m_totalSecs(secs), m_onPlate(onPlate) {}

    // Returns the seconds left.
    float onTick(float secs) { return m_secs -= secs; }
    // Sets the painter's opacity (it does not multiply it) and draws the
    // text centred with its first baseline at baselineShare() of the screen's
    // height. bgColor is not drawn.
    void draw(QPainter& painter, QFont& font, Color textColor, Color bgColor) const;
    float opacity() const;
    // 0.7; a note on a plate stands higher, at 0.3, clear of the plane.
    float baselineShare() const { return m_onPlate ? 0.3f : 0.7f; }

    std::string m_message;
    float m_secs;
    float m_totalSecs;
    // Drawn on a dark plate, to be read over anything behind it.
    bool m_onPlate = false;
};
