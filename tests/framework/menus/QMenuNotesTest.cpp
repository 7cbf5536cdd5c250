#include "framework/menus/QMenuNotes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/graphics/QPainter.h"
#include "framework/menus/MenuFixture.h"

namespace {

class QMenuNotesTest : public MenuFixture {
protected:
    // The note on show after `secs` more seconds in steps of a tick.
    void run(float secs) {
        // Adding 0.5 rounds to the nearest tick, as a product just under a whole number would
        // otherwise lose one; 5.9 seconds make 354 ticks.
        for (int i = 0; i < static_cast<int>(secs * 60 + 0.5f); ++i) notes.onTick(1.0f / 60);
    }
    QMenuNotes notes{&font, Color::white()};
};

TEST_F(QMenuNotesTest, NotesShowOneAfterAnotherEachForItsFullTime) {
    notes.showMessage("Protected target destroyed!", QMenuNotes::LONG);
    notes.showMessage("second", QMenuNotes::SHORT);
    run(5.9f);
    ASSERT_EQ(notes.notes().size(), 2u);
    EXPECT_NEAR(notes.notes()[1].m_secs, 3, 1e-6f);  // untouched while the first shows
    // 6.1 seconds have now passed: the first note used 6, and the other 0.1 came off the second
    // one's 3.
    run(0.2f);
    ASSERT_EQ(notes.notes().size(), 1u);
    EXPECT_EQ(notes.notes()[0].m_message, "second");
    EXPECT_NEAR(notes.notes()[0].m_secs, 2.9f, 1e-3f);  // the overshoot went to it
    run(3);
    EXPECT_TRUE(notes.notes().empty());
}

TEST_F(QMenuNotesTest, NotesFadeInAndOutAndShortOnesNeverReachFullOpacity) {
    QMenuNote note("x", 6);
    EXPECT_FLOAT_EQ(note.opacity(), 0);
    // Opacity follows the seconds since the start, or the seconds left when those are fewer, up to
    // 1. After 5.5 of 6 seconds, 0.5 remain and so does an opacity of 0.5.
    note.onTick(0.5f);
    EXPECT_FLOAT_EQ(note.opacity(), 0.5f);
    note.onTick(3);
    EXPECT_FLOAT_EQ(note.opacity(), 1);
    note.onTick(2);
    EXPECT_FLOAT_EQ(note.opacity(), 0.5f);

    // At 1.5 seconds the rise meets the fall halfway, with 0.75 seconds gone and 0.75 left, so the
    // peak is 0.75.
    QMenuNote brief("y", 1.5f);
    float highest = 0;
    for (int i = 0; i < 90; ++i) highest = std::max(highest, brief.opacity()), brief.onTick(1.0f / 60);
    EXPECT_NEAR(highest, 0.75f, 0.01f);
}

TEST_F(QMenuNotesTest, DrawsTheOldestNoteAndLeavesTheOpacity) {
    notes.showMessage("one", 6);
    notes.showMessage("two", 6);
    notes.onTick(0.5f);
    QPainter painter;
    // A start value other than 1 tells setting from multiplying and shows whether draw puts the
    // old opacity back.
    painter.setOpacity(0.3f);
    notes.draw(painter);
    ASSERT_EQ(font.rows.size(), 1u);
    EXPECT_EQ(font.rows[0].text, "one");
    EXPECT_FLOAT_EQ(font.rows[0].x, SCREEN_W * 0.5f);
    EXPECT_FLOAT_EQ(font.rows[0].y, SCREEN_H * 0.7f);
    EXPECT_FLOAT_EQ(font.rows[0].opacity, 0.5f * 0.5f);  // set, not multiplied; the font squares it
    EXPECT_FLOAT_EQ(painter.opacity(), 0.3f);

    notes.clearMessages();
    font.rows.clear();
    notes.draw(painter);
    EXPECT_TRUE(font.rows.empty());
}

TEST_F(QMenuNotesTest, AStyledNoteStandsOnItsPlateOnItsLineAndLargeEnoughToRead) {
    // The fixed font's rows are 20 pixels; its capitals 0.52 of that.
    auto plate = bitmap(48, 32);
    notes.m_style.plate = plate.get();
    notes.m_style.lineY = 0.8f;
    notes.m_style.minCapitals = 0.05f;  // 18 pixels on a 360 pixel screen
    notes.m_backgroundColor = Color(0.1f, 0.1f, 0.1f, 0.8f);
    notes.showMessage("Enemy target destroyed!", 6);
    run(2);
    QPainter painter;
    painter.Initialize();
    layer.quads.clear();
    notes.draw(painter);
    ASSERT_EQ(font.rows.size(), 1u);
    EXPECT_FLOAT_EQ(font.rows[0].y, SCREEN_H * 0.8f);
    ASSERT_FALSE(layer.quads.empty()) << "the plate";
    // Drawn before the text, around it: enlarged by 18 / (20 x 0.52) about the
    // note's line, the text is 23 x 10 x k wide.
    const float k = 18.0f / (20 * 0.52f);
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const auto& q : layer.quads) {
        for (const auto& c : q.corners) {
            left = std::min(left, c.x), right = std::max(right, c.x);
            top = std::min(top, c.y), bottom = std::max(bottom, c.y);
        }
        EXPECT_NEAR(q.colour.alpha, 0.8f, 1e-4) << "the background colour, the note at full opacity";
    }
    EXPECT_LT(left, SCREEN_W * 0.5f - 115 * k);
    EXPECT_GT(right, SCREEN_W * 0.5f + 115 * k);
    EXPECT_LT(top, SCREEN_H * 0.8f - 0.72f * 20 * k);
    EXPECT_GT(bottom, SCREEN_H * 0.8f);
}

TEST(QMenuNoteTest, EnlargementReachesTheLeastCapitalsAndNeverShrinks) {
    struct Case {
        float minCapitals, lineHeight, screenHeight, expected;
    } cases[] = {
        {0, 20, 360, 1},                      // no least size
        {0.025f, 20, 360, 1},                 // 9 pixel capitals wanted, 10.4 there
        {0.025f, 10, 360, 9 / (10 * 0.52f)},  // 5.2 there: enlarged
        {0.05f, 20, 720, 36 / (20 * 0.52f)},  // a taller screen wants more
        {0.025f, 0, 360, 1},                  // no font
    };
    for (const Case& c : cases) {
        QMenuNoteStyle style;
        style.minCapitals = c.minCapitals;
        EXPECT_NEAR(QMenuNote::enlargement(style, c.lineHeight, c.screenHeight), c.expected, 1e-5)
            << c.minCapitals << " " << c.lineHeight;
    }
}

}  // namespace

namespace {

// A note asked for every frame stays in full view; once no longer asked for
// it fades out, and it is never held in front of a note waiting behind it.
TEST_F(QMenuNotesTest, AHeldNoteStaysUntilItIsNoLongerAskedFor) {
    for (int i = 0; i < 600; ++i) {
        notes.holdMessage("lesson");
        notes.onTick(1.0f / 60);
    }
    ASSERT_EQ(notes.notes().size(), 1u);
    EXPECT_TRUE(notes.notes()[0].m_lesson);
    EXPECT_FLOAT_EQ(notes.notes()[0].opacity(), 1);
    run(2.5f);
    EXPECT_TRUE(notes.notes().empty());

    notes.holdMessage("lesson");
    notes.showMessage("news", QMenuNotes::SHORT);
    for (int i = 0; i < 180; ++i) {
        notes.holdMessage("lesson");
        notes.onTick(1.0f / 60);
    }
    ASSERT_FALSE(notes.notes().empty());
    EXPECT_EQ(notes.notes()[0].m_message, "news");
}

}  // namespace
