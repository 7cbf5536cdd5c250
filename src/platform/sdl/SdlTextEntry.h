#pragma once

#include <SDL.h>

#include "platform/common/TypedText.h"

namespace platform {

// The desktop's text entry: SDL's text input while an entry is open. Return,
// Enter or Escape finish it, Backspace takes the last character back. While
// it is open the keys are the entry's, not the game's.
class SdlTextEntry : public TypedText {
public:
    // True when the event belonged to the open entry.
    bool handle(const SDL_Event& event);

protected:
    void keyboardShown(bool shown) override;
};

}  // namespace platform
