#pragma once

#include <cairo.h>

#include "Image.h"

// A Cairo drawing surface of a fixed size that hands its pixels back as a
// straight-alpha Image. Generators draw on `cr`.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return m_cr; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    Image image() const;

private:
    int m_width;
    int m_height;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

// Colour from 0xRRGGBB, with an alpha from 0 to 1.
void setColor(cairo_t* cr, unsigned rgb, double alpha = 1.0);

// A new premultiplied Cairo surface holding the image, for drawing it onto a
// canvas; the caller destroys it.
cairo_surface_t* surfaceOf(const Image& img);
