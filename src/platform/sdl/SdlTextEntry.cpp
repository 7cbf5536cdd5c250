/*
 * Turns SDL events into edits for the open text entry and tells the caller which events it used
 * up; with no entry open it claims none.
 */
#include "platform/sdl/SdlTextEntry.h"

namespace platform {

void SdlTextEntry::keyboardShown(bool shown) {
    if (shown)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

bool SdlTextEntry::handle(const SDL_Event& event) {
    if (!active()) return false;
    switch (event.type) {
        case SDL_TEXTINPUT:
            apply(TextEdit{TextEdit::Kind::Type, event.text.text});
            return true;
        case SDL_KEYDOWN:
            // Letters arrive as SDL_TEXTINPUT, so their key presses change nothing here, or each
            // letter would be typed twice.
            switch (event.key.keysym.sym) {
                case SDLK_BACKSPACE:
                    apply(TextEdit{TextEdit::Kind::Erase, {}});
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                case SDLK_ESCAPE:
                    apply(TextEdit{TextEdit::Kind::Finish, {}});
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
