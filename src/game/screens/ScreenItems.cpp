#include "game/screens/ScreenItems.h"

#include "game/world/Skyfray.h"

std::shared_ptr<QBitmapMenuItem> ScreenItems::button(Skyfray& ui, const std::string& name,
                                                     std::shared_ptr<QMenuMsg> msg, float scale) {
    return image(ui.loadTouchPixmap(name, scale), std::move(msg));
}
