#pragma once

class Pixmap;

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
    virtual int pixmapWidth(int index) const;
};
