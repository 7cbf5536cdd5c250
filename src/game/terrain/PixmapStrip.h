#pragma once

#include <cmath>

class Pixmap;
class QPainter;

// A row of pixmaps laid side by side, drawn with parallax by the scene.
class PixmapStrip {
public:
    virtual ~PixmapStrip() = default;

    virtual int pixmapCount() const = 0;
    virtual Pixmap* pixmapAt(int index) const = 0;
    virtual float width() const = 0;
    virtual void reset() = 0;
    // How many screen widths the strip spans while drawing: 1 for a flat row.
    virtual float getScreenMul() const { return 1; }
    // Draws the elements that show on the painter's target, element 0
    // starting at screen x x1. With height > 0 elements stand on the line
    // y + height, otherwise their top is at y.
    virtual void drawStrip(QPainter& painter, float x1, float y, float zoom, float height, float reflection, bool loop);
    virtual int pixmapWidth(int index) const;
    virtual void drawPixmap(QPainter& painter, int index, float x, float y, float height, float reflection);

    // Calls visit(index, x) for every element that shows in a view viewWidth
    // wide (the screen width over the zoom), element 0 starting at screen x
    // x1, from left to right. A looping strip repeats endlessly; one that
    // does not shows element 0 in place of everything beyond either end.
    template <class Visit>
    void forEachVisible(float viewWidth, float x1, bool loop, Visit visit) const;
};

template <class Visit>
void PixmapStrip::forEachVisible(float viewWidth, float x1, bool loop, Visit visit) const {
    const int n = pixmapCount();
    const float left = viewWidth * getScreenMul() * -0.5f;
    const float right = viewWidth * getScreenMul() * 1.5f;
    // Without any width nothing could ever move x, and the walks below
    // would not end; nor would they where x is too large for a step to move it.
    if (n == 0 || (loop ? width() <= 0 : pixmapWidth(0) <= 0)) return;
    if (!std::isfinite(x1) || !std::isfinite(left) || !std::isfinite(right)) return;

    int k = 0;
    float x = x1;
    while (x > left) {
        float step;
        if (loop) {
            k = (k + n - 1) % n;
            step = float(pixmapWidth(k));
        } else {
            k -= 1;
            step = float(pixmapWidth(0));
        }
        if (step > 0 && x - step == x) return;
        x -= step;
    }
    while (x < right) {
        int i = loop ? k % n : (k >= 0 && k < n ? k : 0);
        float step = float(pixmapWidth(i));
        float x2 = x + step;
        if (step > 0 && x2 == x) return;
        if (x2 >= left) visit(i, x);
        k += 1;
        x = x2;
    }
}
