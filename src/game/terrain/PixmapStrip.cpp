#include "game/terrain/PixmapStrip.h"

#include "game/terrain/Pixmap.h"

int PixmapStrip::pixmapWidth(int index) const { return pixmapAt(index)->width(); }

void PixmapStrip::forEachVisible(float viewWidth, float x1, float zoom, bool loop,
                                 const std::function<void(int, float)>& visit) const {
    const int n = pixmapCount();
    if (n == 0) return;
    const float m = getScreenMul();
    const float left = (viewWidth / zoom) * m * -0.5f;
    const float right = (viewWidth / zoom) * m * 1.5f;
    // Elements without width would never cover the view.
    int total = 0;
    for (int i = 0; i < n; ++i) total += pixmapWidth(i);
    if (total <= 0 || (!loop && pixmapWidth(0) <= 0)) return;
    int k = 0;
    float x = x1;
    while (x > left) {
        if (loop) {
            k = (k + n - 1) % n;
            x -= static_cast<float>(pixmapWidth(k));
        } else {
            k -= 1;
            x -= static_cast<float>(pixmapWidth(0));
        }
    }
    while (x < right) {
        const int i = loop ? ((k % n) + n) % n : (k >= 0 && k < n ? k : 0);
        const float x2 = x + static_cast<float>(pixmapWidth(i));
        if (x2 >= left) visit(i, x);
        ++k;
        x = x2;
    }
}

void PixmapStrip::drawStrip(QPainter& painter, float viewWidth, float x1, float y, float zoom, float height,
                            float reflection, bool loop) {
    forEachVisible(viewWidth, x1, zoom, loop,
                   [&](int index, float x) { drawPixmap(painter, index, x, y, height, reflection); });
}

void PixmapStrip::drawPixmap(QPainter& painter, int index, float x, float y, float height, float reflection) {
    Pixmap* pixmap = pixmapAt(index);
    if (height > 0) y = y + height - static_cast<float>(pixmap->height());
    pixmap->draw(painter, x, y, reflection);
}
