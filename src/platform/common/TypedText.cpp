/*
 * Keeps a text entry in memory, changed one edit at a time, and converts typed text to a single
 * script word and back. apply changes the text and then queues the edit; takeApplied hands the
 * queue over and leaves it empty. Edits are refused unless the entry is open.
 */
#include "platform/common/TypedText.h"

#include "platform/common/HexDigit.h"

namespace platform {

bool TypedText::open(const std::string& text, bool numberPad) {
    m_text = text;
    m_numberPad = numberPad;
    // Opening again while active replaces the text and the pad mode but does not announce the
    // keyboard a second time.
    if (!m_active) keyboardShown(true);
    m_active = true;
    return true;
}

void TypedText::close() {
    if (!m_active) return;
    m_active = false;
    keyboardShown(false);
}

bool TypedText::apply(const TextEdit& edit) {
    if (!m_active) return false;
    switch (edit.kind) {
        case TextEdit::Kind::Type:
            for (char c : edit.text) {
                if (!m_numberPad || acceptedInNumberPad(c)) m_text += c;
            }
            break;
        case TextEdit::Kind::Erase:
            eraseLastCharacter(m_text);
            break;
        case TextEdit::Kind::Finish:
            close();
            break;
    }
    // Queued as given, even when the number pad dropped some characters: applied again to an entry
    // opened the same way, it is filtered the same way.
    m_applied.push_back(edit);
    return true;
}

void TypedText::takeApplied(std::vector<TextEdit>& edits) {
    edits.clear();
    edits.swap(m_applied);
}

void TypedText::eraseLastCharacter(std::string& text) {
    // Continuation bytes of UTF-8 are 10xxxxxx.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    if (!text.empty()) text.pop_back();
}

std::string escapedText(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string word;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // "a b%" becomes "a%20b%25".
        if (byte > ' ' && byte < 0x7F && c != '%') {
            word += c;
        } else {
            word += '%';
            word += HEX[byte >> 4];
            word += HEX[byte & 0xF];
        }
    }
    return word;
}

bool unescapeText(std::string_view word, std::string& text) {
    text.clear();
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            text += word[i];
            continue;
        }
        // Both digits must lie inside the word: for "%4", i + 2 equals the size, 2, and it fails.
        if (i + 2 >= word.size()) return false;
        const int high = hexDigit(word[i + 1]), low = hexDigit(word[i + 2]);
        if (high < 0 || low < 0) return false;
        text += static_cast<char>(high << 4 | low);
        i += 2;
    }
    return true;
}

}  // namespace platform
