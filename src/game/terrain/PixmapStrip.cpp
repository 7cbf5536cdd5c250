#include "game/terrain/PixmapStrip.h"

#include "game/terrain/Pixmap.h"

int PixmapStrip::pixmapWidth(int index) const { return pixmapAt(index)->width(); }
