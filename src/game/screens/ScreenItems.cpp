/*
 * Builds a tappable item from a touch-sized image and its message; it sits at (0, 0) until the
 * caller sets its position.
 */
#include "game/screens/ScreenItems.h"

#include "game/audio/GameAudio.h"
#include "game/screens/ScreenContext.h"
#include "game/view/InterfaceFonts.h"
#include "game/view/InterfaceImages.h"
#include "game/view/ReadableSizes.h"
#include "game/world/SkyfrayEngine.h"

std::shared_ptr<QBitmapMenuItem> ScreenItems::button(ScreenContext& ui, const std::string& name,
                                                     std::shared_ptr<QMenuMsg> msg, float scale) {
    return image(ui.loadTouchPixmap(name, scale), std::move(msg));
}
