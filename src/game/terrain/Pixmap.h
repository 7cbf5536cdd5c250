#pragma once

class QPainter;

// Anything a strip can hold: it draws itself at a screen position and knows
// its size in screen pixels.
class Pixmap {
public:
    virtual ~Pixmap() = default;

    virtual void draw(QPainter& painter, float x, float y, float reflection) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
};
