#include "platform/sdl/SdlTextEntry.h"

namespace platform {

bool SdlTextEntry::open(const std::string& text, bool numberPad) {
    m_text = text;
    m_numberPad = numberPad;
    m_active = true;
    SDL_StartTextInput();
    return true;
}

void SdlTextEntry::close() {
    if (!m_active) return;
    m_active = false;
    SDL_StopTextInput();
}

void SdlTextEntry::eraseLastCharacter(std::string& text) {
    // Continuation bytes of UTF-8 are 10xxxxxx.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    if (!text.empty()) text.pop_back();
}

void SdlTextEntry::type(const char* utf8) {
    for (const char* c = utf8; *c; ++c) {
        if (!m_numberPad || acceptedInNumberPad(*c)) m_text += *c;
    }
}

bool SdlTextEntry::handle(const SDL_Event& event) {
    if (!m_active) return false;
    switch (event.type) {
        case SDL_TEXTINPUT:
            type(event.text.text);
            return true;
        case SDL_KEYDOWN:
            switch (event.key.keysym.sym) {
                case SDLK_BACKSPACE:
                    eraseLastCharacter(m_text);
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                case SDLK_ESCAPE:
                    close();
                    break;
                default:
                    break;
            }
            return true;
        case SDL_KEYUP:
            return true;
        default:
            return false;
    }
}

}  // namespace platform
