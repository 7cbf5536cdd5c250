#pragma once

#include <string>

#include "framework/graphics/Color.h"

class QBitmap;
class QFont;
class QPainter;

// Where and how a note is drawn: its line, a plate behind it and the
// smallest height of its capitals, each as the notes' owner sets them.
struct QMenuNoteStyle {
    // The first row's baseline as a share of the screen's height.
    float lineY = 0.7f;
    // A rounded plate behind the text in the background colour; none
    // without an image.
    const QBitmap* plate = nullptr;
    // The text is enlarged until its capitals are at least this share of the
    // screen's height; 0 keeps the font's own size.
    float minCapitals = 0;
    // The font's capitals as a share of its line height, and how far below
    // a row's top its baseline lies.
    float capitalsOfLine = 0.52f;
    float baselineOfLine = 0.72f;
};

// One short text note: it fades in over its first second and out over its last.
class QMenuNote {
public:
    QMenuNote(std::string message, float secs, bool lesson = false)
        : m_message(std::move(message)), m_secs(secs), m_totalSecs(secs), m_lesson(lesson) {}

    // Returns the seconds left.
    float onTick(float secs) { return m_secs -= secs; }
    // Sets the painter's opacity (it does not multiply it) and draws the
    // text centred across the screen on the style's line, on a plate of
    // bgColor when the style has one.
    void draw(QPainter& painter, QFont& font, Color textColor, Color bgColor,
              const QMenuNoteStyle& style = QMenuNoteStyle{}) const;
    float opacity() const;
    // How much the style enlarges a font whose lines are lineHeight tall on
    // a screen screenHeight tall.
    static float enlargement(const QMenuNoteStyle& style, float lineHeight, float screenHeight);

    std::string m_message;
    float m_secs;
    float m_totalSecs;
    // A lesson held while it applies (holdMessage), drawn in the larger lesson font.
    bool m_lesson = false;
};
