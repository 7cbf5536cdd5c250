/*
 * Feeds short input scripts to the parser as strings and checks the events that come out, or the
 * exact error text when none do. A script is lines of frame number, event and arguments; a
 * successful parse offers the whole list in frame order through events() and one frame's share
 * through eventsOf(). On failure the result tests false and the error string holds the reason,
 * which is why the success cases stream it into their assertions. Typed text is also run through
 * escapedText and back, and key names are compared in the spelling handed on.
 */
#include "platform/common/InputScript.h"

#include <gtest/gtest.h>

namespace {

using platform::InputScript;
using platform::ScriptEvent;
using platform::TouchPhase;

TEST(InputScriptTest, ReadsEveryKindOfEventInFrameOrder) {
    std::string error;
    auto script = InputScript::parse(
        "# a comment\n"
        "\n"
        "10 touch down 0 100 200\n"
        "3 key down Left Ctrl\n"
        "10 touch move 0 110.5 200\n"
        "12 touch up 0 110 200\r\n"
        "12 tilt 0.25 -0.5\n"
        "20 back\n"
        "21 pause\n"
        "22 resume\n"
        "3 key up Escape\n",
        "in.txt", error);
    ASSERT_TRUE(script) << error;
    // The script names frame 3 on its fourth and last event lines, after frame 10 has begun, so
    // both must be moved to the front without swapping.
    const auto& events = script->events();
    ASSERT_EQ(events.size(), 9u);
    EXPECT_EQ(events[0].frame, 3);
    EXPECT_EQ(events[0].key.name, "Left Ctrl");
    EXPECT_TRUE(events[0].key.down);
    EXPECT_EQ(events[1].key.name, "Escape");  // same frame: kept in script order
    EXPECT_FALSE(events[1].key.down);

    // The two touches were split by a key line for frame 3, yet come back together with down
    // before move.
    auto frame10 = script->eventsOf(10);
    ASSERT_EQ(frame10.size(), 2u);
    EXPECT_EQ(frame10[0].phase, TouchPhase::Began);
    EXPECT_EQ(frame10[1].phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(frame10[1].x, 110.5f);
    EXPECT_FLOAT_EQ(frame10[1].y, 200);

    // The touch line ends in \r\n, so a carriage return must not spoil its last number.
    auto frame12 = script->eventsOf(12);
    ASSERT_EQ(frame12.size(), 2u);
    EXPECT_EQ(frame12[0].phase, TouchPhase::Ended);
    EXPECT_EQ(frame12[1].type, ScriptEvent::Type::Tilt);
    EXPECT_FLOAT_EQ(frame12[1].angle2, -0.5f);

    EXPECT_EQ(script->eventsOf(20)[0].type, ScriptEvent::Type::Back);
    EXPECT_EQ(script->eventsOf(21)[0].type, ScriptEvent::Type::Pause);
    EXPECT_EQ(script->eventsOf(22)[0].type, ScriptEvent::Type::Resume);
    // Frame 11 lies between two frames with events; it must give nothing, not its neighbour's.
    EXPECT_TRUE(script->eventsOf(11).empty());
}

TEST(InputScriptTest, ABadLineIsReportedWithItsNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Messages are compared whole, with lines counted from 1. The first case has a good line ahead
    // of the bad one, so it must report 2, and the good line must not save the script.
    const Case cases[] = {
        {"1 back\n2 tuch down 0 1 1\n", "in.txt:2: unknown event 'tuch'"},
        {"x touch down 0 1 1\n", "in.txt:1: frame number expected, found 'x'"},
        {"-1 back\n", "in.txt:1: frame number expected, found '-1'"},
        {"1 touch press 0 1 1\n", "in.txt:1: touch phase must be down, move, up or cancel, found 'press'"},
        {"1 touch down 0 1\n", "in.txt:1: touch takes: down|move|up|cancel FINGER X Y"},
        {"1 touch down a 1 1\n", "in.txt:1: finger must be a whole number, found 'a'"},
        {"1 touch down 0 1 y\n", "in.txt:1: touch position must be two numbers"},
        {"1 key down\n", "in.txt:1: key takes: down|up NAME"},
        {"1 tilt 0.1\n", "in.txt:1: tilt takes two angles in radians"},
        {"1 back now\n", "in.txt:1: 'back' takes nothing after it"},
        {"7\n", "in.txt:1: event expected after the frame number"},
        {"1 key down Space\n2 key down Spaec\n", "in.txt:2: unknown key name 'Spaec'"},
        {"1 text type\n", "in.txt:1: text takes: type WORD | erase | done"},
        {"1 text type two words\n", "in.txt:1: text takes: type WORD | erase | done"},
        {"1 text clear\n", "in.txt:1: text takes: type WORD | erase | done"},
        {"1 text type 100%\n", "in.txt:1: '%' in typed text must be followed by two hex digits"},
        {"1 text type %4g\n", "in.txt:1: '%' in typed text must be followed by two hex digits"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, "in.txt", error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(InputScriptTest, AMissingFileOrAFolderIsNamed) {
    std::string error;
    EXPECT_FALSE(InputScript::load("/nonexistent/input.txt", error));
    EXPECT_EQ(error, "/nonexistent/input.txt: cannot open the input script");
    // On Linux a folder can be opened for reading and fail only when read, so it gets a message of
    // its own.
    EXPECT_FALSE(InputScript::load("/tmp", error));
    EXPECT_EQ(error, "/tmp: not a file; the input script must be a file");
}

// Typed text is one word: spaces, '%' and bytes beyond ASCII as %XX, which
// reads back to the very bytes typed.
TEST(InputScriptTest, TypedTextReadsBackByteForByte) {
    // Holds a space, a percent sign, a two-byte UTF-8 letter and a tab, which become %20, %25,
    // %C3%A9 and %09; the tilde is printable ASCII and stays.
    const std::string typed = "Ace 100% \xC3\xA9\t~";
    EXPECT_EQ(platform::escapedText(typed), "Ace%20100%25%20%C3%A9%09~");
    std::string error;
    auto script = InputScript::parse(
        "5 text type " + platform::escapedText(typed) + "\n5 text erase\n6 text done\n" + "7 text type %c3%a9\n",
        "in.txt", error);
    ASSERT_TRUE(script) << error;
    const auto& events = script->events();
    ASSERT_EQ(events.size(), 4u);
    for (const ScriptEvent& event : events) EXPECT_EQ(event.type, ScriptEvent::Type::Text);
    EXPECT_EQ(events[0].edit, (platform::TextEdit{platform::TextEdit::Kind::Type, typed}));
    EXPECT_EQ(events[1].edit.kind, platform::TextEdit::Kind::Erase);
    EXPECT_EQ(events[2].edit.kind, platform::TextEdit::Kind::Finish);
    EXPECT_EQ(events[3].edit.text, "\xC3\xA9") << "either case of hex digits";
}

// Key names are SDL's, in any case, and reach the game as SDL spells them.
TEST(InputScriptTest, KeyNamesAreReadInAnyCase) {
    std::string error;
    auto script = InputScript::parse("1 key down space\n1 key down PAGEDOWN\n1 key up left ctrl\n", "in.txt", error);
    ASSERT_TRUE(script) << error;
    std::vector<std::string> names;
    // All three keys share frame 1, so the names arrive in script order and can be compared as one
    // list.
    for (const auto& event : script->eventsOf(1)) names.push_back(event.key.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Space", "PageDown", "Left Ctrl"}));
}

}  // namespace
