#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "framework/geometry/QRectF.h"
#include "framework/geometry/QSize.h"
#include "framework/graphics/Color.h"
#include "framework/menus/QMenuNote.h"

#include "platform/host.h"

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

    void showMessage(const std::string& message, float time, bool lesson = false) {
        m_notes.emplace_back(message, time, lesson);
    }
    // Keeps a lesson in full view for as long as it is asked for
    // every frame: shown when no other note is, and held while it is the only
    // one. Once no longer asked for (or when another note waits) it fades out.
    void holdMessage(const std::string& message);
    void clearMessages() { m_notes.clear(); }
    // Time runs for the oldest note only; what runs past its end goes to the next.
    void onTick(float secs);
    void draw(QPainter& painter);
    QFont& fontOf(const QMenuNote& note) const { return note.m_lesson && m_lessonFont ? *m_lessonFont : *m_font; }
    const std::deque<QMenuNote>& notes() const { return m_notes; }

    std::deque<QMenuNote> m_notes;
    QFont* m_font;
    // The font of the lessons (not owned), or null for m_font.
    QFont* m_lessonFont = nullptr;
    Color m_backgroundColor{0, 0, 0, 1};
    Color m_fontColor;
    // Where the notes stand, their plate and their least size.
    QMenuNoteStyle m_style;
};
