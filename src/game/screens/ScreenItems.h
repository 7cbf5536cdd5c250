#pragma once

#include <memory>
#include <string>

#include "framework/graphics/Color.h"
#include "framework/menus/QBitmapMenuItem.h"
#include "framework/menus/QTextMenuItem.h"

class QBitmap;
class QFont;
class QMenuMsg;
class ScreenContext;

// Small makers for the items the screens place by hand.
namespace ScreenItems {

inline std::shared_ptr<QBitmapMenuItem> image(std::shared_ptr<QBitmap> bitmap, std::shared_ptr<QMenuMsg> msg = nullptr,
                                              QPoint at = QPoint(0, 0)) {
    auto item = std::make_shared<QBitmapMenuItem>(std::move(msg), std::move(bitmap));
    item->position = at;
    return item;
}

inline std::shared_ptr<QTextMenuItem> text(const std::string& text, QFont* font, Color color = Color::white()) {
    return std::make_shared<QTextMenuItem>(nullptr, text, font, color);
}

// A button of the interface image `name`: as large as the interface draws
// it, and never smaller than a thumb needs on this screen.
std::shared_ptr<QBitmapMenuItem> button(ScreenContext& ui, const std::string& name, std::shared_ptr<QMenuMsg> msg,
                                        float scale = 1);

}  // namespace ScreenItems
