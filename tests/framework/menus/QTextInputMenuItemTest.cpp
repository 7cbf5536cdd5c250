/*
 * Checks a text field that works through the platform's text entry. The field does its work while
 * it is drawn: a draw with the item among the pressed ones opens the entry, later draws copy typed
 * text back and call the change handler, and a draw after the entry has finished restores the
 * colour. The tests therefore change the fake entry by hand and draw again to see the effect.
 */
#include "framework/menus/QTextInputMenuItem.h"

#include <gtest/gtest.h>

#include "framework/graphics/QPainter.h"
#include "framework/menus/MenuFixture.h"

namespace {

class FakeEntry : public platform::TextEntry {
public:
    // Keeps the arguments so that a test can check what the field asked for; typed then doubles as
    // the text the user edits.
    bool open(const std::string& t, bool numberPad) override {
        ++opened;
        number = numberPad;
        typed = t;
        isActive = true;
        return true;
    }
    bool active() const override { return isActive; }
    std::string text() const override { return typed; }
    void setText(const std::string& t) override { typed = t; }
    void close() override { isActive = false; }

    int opened = 0;
    bool number = false, isActive = false;
    std::string typed;
};

class QTextInputMenuItemTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        platform::Platform services{&host, &layer, nullptr, nullptr, nullptr};
        services.textEntry = &entry;
        QContext::instance().attach(services);
    }

    FakeEntry entry;
};

TEST_F(QTextInputMenuItemTest, PressingOpensTheEntryAndTypingShowsInTheItem) {
    int changes = 0;
    auto field = std::make_shared<QTextInputMenuItem>(
        nullptr, "42", [&](QTextInputMenuItem&) { ++changes; }, true, 120, &font, Color(1, 1, 1, 1), Color(1, 0, 0, 1));
    EXPECT_TRUE(field->isTouchable());  // even without a message
    EXPECT_EQ(field->rect().w, 120);
    QPainter painter;
    QMenuItem::SelectedItems pressed;
    field->draw(painter, pressed);
    EXPECT_EQ(entry.opened, 0);  // not pressed yet

    pressed.add(field);
    field->draw(painter, pressed);
    ASSERT_EQ(entry.opened, 1);
    EXPECT_TRUE(entry.number);
    EXPECT_EQ(entry.typed, "42");
    EXPECT_EQ(field->getColor(), Color(1, 0, 0, 1));

    // Plays the user typing one more digit; the field learns of it at the next draw.
    entry.typed = "427";
    field->draw(painter, pressed);
    EXPECT_EQ(field->text(), "427");
    EXPECT_EQ(changes, 1);
    field->draw(painter, pressed);
    EXPECT_EQ(changes, 1);  // only when it differs

    field->setText("9");
    EXPECT_EQ(entry.typed, "9");  // into the open entry as well

    entry.isActive = false;  // finished
    pressed.update(1, nullptr);
    field->draw(painter, pressed);
    EXPECT_FALSE(field->keyboardOpen());
    EXPECT_EQ(field->getColor(), Color(1, 1, 1, 1));
    EXPECT_EQ(entry.opened, 1);
}

TEST_F(QTextInputMenuItemTest, WithoutAnEntryTheFieldStaysAsItIs) {
    // Replaces the services from SetUp with a set that names no text entry, so the press has
    // nothing to open and the text stays.
    QContext::instance().attach(platform::Platform{&host, &layer, nullptr, nullptr, nullptr});
    auto field =
        std::make_shared<QTextInputMenuItem>(nullptr, "a", nullptr, false, 50, &font, Color::white(), Color::white());
    QMenuItem::SelectedItems pressed;
    pressed.add(field);
    QPainter painter;
    field->draw(painter, pressed);
    EXPECT_FALSE(field->keyboardOpen());
    EXPECT_EQ(field->text(), "a");
}

}  // namespace
