#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace platform {

// One change the user makes to the open text entry: characters typed, the
// last character taken back, or the entry finished (Return, Enter, Escape).
struct TextEdit {
    enum class Kind { Type, Erase, Finish };
    Kind kind = Kind::Type;
    std::string text;  // what Type adds, UTF-8

    bool operator==(const TextEdit& other) const { return kind == other.kind && text == other.text; }
};

// A text entry kept in memory and changed only through edits, so that what a
// run typed can be recorded and given to it again: the desktop feeds it from
// its keyboard, the headless runner from its script or a recording. Every
// edit that changed the open entry is kept until the host takes it for the
// frame's recording.
class TypedText : public TextEntry {
public:
    bool open(const std::string& text, bool numberPad) override;
    bool active() const override { return m_active; }
    std::string text() const override { return m_text; }
    void setText(const std::string& text) override { m_text = text; }
    void close() override;

    // Applies the edit to the open entry; false, and nothing changes, when
    // no entry is open.
    bool apply(const TextEdit& edit);
    // The edits applied since the last call, in order, into `edits`.
    void takeApplied(std::vector<TextEdit>& edits);

    // What a number pad lets through.
    static bool acceptedInNumberPad(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; }
    // Removes the last UTF-8 character.
    static void eraseLastCharacter(std::string& text);

protected:
    // The platform's keyboard comes and goes with the entry.
    virtual void keyboardShown(bool shown) { (void)shown; }

private:
    std::string m_text;
    bool m_active = false;
    bool m_numberPad = false;
    std::vector<TextEdit> m_applied;
};

// Typed text as one word of a script line: every byte that is not printable
// ASCII, and the space and '%', written as %XX.
std::string escapedText(std::string_view text);
// The text back; false when a '%' is not followed by two hex digits.
bool unescapeText(std::string_view word, std::string& text);

}  // namespace platform
