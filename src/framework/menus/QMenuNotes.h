#pragma once

#include <deque>
#include <string>

#include "framework/graphics/Color.h"
#include "framework/menus/QMenuNote.h"

class QFont;
class QPainter;

// Short notes over everything, one at a time, each for its full time: a note
// shows only once the one before it has gone.
class QMenuNotes {
public:
    static constexpr float LONG = 6.0f;
    static constexpr float SHORT = 3.0f;

    // font: not owned; it outlives the notes.
    QMenuNotes(QFont* font, Color fontColor) : m_font(font), m_fontColor(fontColor) {}

    void showMessage(const std::string& message, float time) { m_notes.emplace_back(message, time); }
    void clearMessages() { m_notes.clear(); }
    // Time runs for the oldest note only; what runs past its end goes to the next.
    void onTick(float secs);
    void draw(QPainter& painter);
    const std::deque<QMenuNote>& notes() const { return m_notes; }

    std::deque<QMenuNote> m_notes;
    QFont* m_font;
    Color m_backgroundColor{0, 0, 0, 1};
    Color m_fontColor;
    // Where the notes stand, their plate and their least size.
    QMenuNoteStyle m_style;
};
