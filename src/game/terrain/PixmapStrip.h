#pragma once

#include <functional>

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
    // Draws the elements that fall on a view of viewWidth screen pixels,
    // element 0 starting at x1. A looping strip repeats endlessly; one that
    // does not shows element 0 beyond either end.
    virtual void drawStrip(QPainter& painter, float viewWidth, float x1, float y, float zoom, float height,
                           float reflection, bool loop);
    // How many screen widths the strip spans while drawing: 1 for a flat row.
    virtual float getScreenMul() const { return 1; }
    virtual int pixmapWidth(int index) const;
    // Elements stand on the line y + height when height is positive.
    virtual void drawPixmap(QPainter& painter, int index, float x, float y, float height, float reflection);

    // The walk drawStrip makes: visit(index, x) for each element it draws.
    void forEachVisible(float viewWidth, float x1, float zoom, bool loop,
                        const std::function<void(int, float)>& visit) const;
};
