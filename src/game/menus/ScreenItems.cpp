/*
 * Loads menu bitmaps large enough to be tapped and wraps them into menu items that carry a
 * message.
 */
#include "game/menus/ScreenItems.h"

#include <algorithm>

#include "framework/graphics/QBitmap.h"
#include "game/world/Skyfray.h"

std::shared_ptr<QBitmap> ScreenItems::touchSized(Skyfray& ui, const std::string& name, float scale) {
    std::shared_ptr<QBitmap> bitmap = ui.loadUiPixmap(name, scale);
    if (!bitmap) return bitmap;
    const int smaller = std::min(bitmap->w, bitmap->h);
    // A hair over, so that rounding the size down still leaves the minimum.
    const float needed = ui.readable.touch + 0.5f;
    if (smaller <= 0 || static_cast<float>(smaller) >= needed) return bitmap;
    // Scales up by what the smaller side lacks: with 40 pixels against a needed 50, scale 1
    // becomes 1.25, and the proportions stay.
    return ui.loadUiPixmap(name, scale * needed / static_cast<float>(smaller));
}

std::shared_ptr<QBitmapMenuItem> ScreenItems::button(Skyfray& ui, const std::string& name,
                                                     std::shared_ptr<QMenuMsg> msg, float scale) {
    return image(touchSized(ui, name, scale), std::move(msg));
}
