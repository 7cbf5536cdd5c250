/*
 * Feeds hand-made SDL events to a text entry and checks its text, whether it is still open, and
 * what handle returns: true when the entry takes the event, false when it is closed and leaves it.
 */
#include "platform/sdl/SdlTextEntry.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Text too long for the event's fixed array is cut short.
SDL_Event textEvent(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    return e;
}

SDL_Event keyEvent(SDL_Keycode key, bool down = true) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}

TEST(SdlTextEntryTest, TypesErasesAndFinishes) {
    platform::SdlTextEntry entry;
    EXPECT_FALSE(entry.handle(keyEvent(SDLK_a)));  // closed: the keys are the game's
    ASSERT_TRUE(entry.open("Pilot", false));
    EXPECT_TRUE(entry.handle(textEvent(" \xC3\xA9")));  // " é"
    EXPECT_EQ(entry.text(), "Pilot \xC3\xA9");
    EXPECT_TRUE(entry.handle(keyEvent(SDLK_BACKSPACE)));
    EXPECT_EQ(entry.text(), "Pilot ");  // the whole character, both bytes
    // Key releases are taken too while the entry is open, but neither type nor close it.
    EXPECT_TRUE(entry.handle(keyEvent(SDLK_b, false)));
    EXPECT_TRUE(entry.active());
    EXPECT_TRUE(entry.handle(keyEvent(SDLK_RETURN)));
    EXPECT_FALSE(entry.active());
    EXPECT_EQ(entry.text(), "Pilot ");
    EXPECT_FALSE(entry.handle(textEvent("x")));
}

TEST(SdlTextEntryTest, NumberPadTakesOnlyNumbersAndEscapeIsNotTheBackKey) {
    platform::SdlTextEntry entry;
    entry.open("", true);
    // Unfit characters are dropped one by one, the rest of the same event is kept.
    entry.handle(textEvent("1a2.-b"));
    EXPECT_EQ(entry.text(), "12.-");
    EXPECT_TRUE(entry.handle(keyEvent(SDLK_ESCAPE)));  // taken by the entry, which it ends
    EXPECT_FALSE(entry.active());
    std::string empty;
    platform::TypedText::eraseLastCharacter(empty);
    EXPECT_EQ(empty, "");
}

}  // namespace
