#pragma once

#include <memory>

#include "framework/graphics/QBitmapFont.h"

// The interface's fonts, made for this screen's size: text, small text,
// titles, the numbers of the heads-up display, and the lessons of the first
// flights, read while flying and so larger than the other notes.
struct InterfaceFonts {
    std::unique_ptr<QBitmapFont> text, tinyText, title, numbers, hint;
};
