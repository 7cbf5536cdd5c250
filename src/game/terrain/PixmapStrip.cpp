/*
 * Draws the elements of a strip that forEachVisible reports, measuring the view in units before
 * zoom.
 */
#include "game/terrain/PixmapStrip.h"

#include "framework/graphics/QPainter.h"
#include "game/terrain/Pixmap.h"

void PixmapStrip::drawStrip(QPainter& painter, float x1, float y, float zoom, float height, float reflection,
                            bool loop) {
    const float viewWidth = float(painter.size().width) / zoom;
    forEachVisible(viewWidth, x1, loop,
                   [&](int index, float x) { drawPixmap(painter, index, x, y, height, reflection); });
}

int PixmapStrip::pixmapWidth(int index) const { return pixmapAt(index)->width(); }

void PixmapStrip::drawPixmap(QPainter& painter, int index, float x, float y, float height, float reflection) {
    Pixmap* pixmap = pixmapAt(index);
    // With y 100, height 50 and a pixmap 30 high, the top moves to 120 and the foot stands on 150.
    if (height > 0) y = y + height - float(pixmap->height());
    pixmap->draw(painter, x, y, reflection);
}
