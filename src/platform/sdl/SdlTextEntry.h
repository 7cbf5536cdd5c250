#pragma once

#include <SDL.h>

#include <string>

#include "platform/host.h"

namespace platform {

// The desktop's text entry: SDL's text input while an entry is open. Return,
// Enter or Escape finish it, Backspace takes the last character back. While
// it is open the keys are the entry's, not the game's.
class SdlTextEntry : public TextEntry {
public:
    bool open(const std::string& text, bool numberPad) override;
    bool active() const override { return m_active; }
    std::string text() const override { return m_text; }
    void setText(const std::string& text) override { m_text = text; }
    void close() override;

    // True when the event belonged to the open entry.
    bool handle(const SDL_Event& event);
    // What a number pad lets through.
    static bool acceptedInNumberPad(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; }
    // Removes the last UTF-8 character.
    static void eraseLastCharacter(std::string& text);

private:
    void type(const char* utf8);

    std::string m_text;
    bool m_active = false;
    bool m_numberPad = false;
};

}  // namespace platform
