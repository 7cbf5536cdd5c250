#pragma once

#include <string>

#include "framework/graphics/Color.h"

class QFont;
class QPainter;

// One short text note: it fades in over its first second and out over its last.
class QMenuNote {
public:
    QMenuNote(std::string message, float secs) : m_message(std::move(message)), m_secs(secs), m_totalSecs(secs) {}

    // Returns the seconds left.
    float onTick(float secs) { return m_secs -= secs; }
    // Sets the painter's opacity (it does not multiply it) and draws the
    // text centred at 0.7 of the screen's height. bgColor is not drawn.
    void draw(QPainter& painter, QFont& font, Color textColor, Color bgColor) const;
    float opacity() const;

    std::string m_message;
    float m_secs;
    float m_totalSecs;
};
