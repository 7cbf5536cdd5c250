/*
 * Converts between Cairo's premultiplied 32-bit pixels and the straight RGBA bytes of Image. A
 * Canvas owns its surface and drawing context for its whole life; image() copies the pixels out,
 * and surfaceOf goes the other way so that an Image can be painted onto a canvas. Both step from
 * row to row by Cairo's stride, which may be more than four bytes a pixel.
 */
#include "Canvas.h"

// m_cr is made from m_surface, so m_surface must stay declared before it in the class.
Canvas::Canvas(int width, int height)
    : m_width(width),
      m_height(height),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      m_cr(cairo_create(m_surface)) {}

Canvas::~Canvas() {
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

Image Canvas::image() const {
    // Finishes pending drawing before the pixels are read directly.
    cairo_surface_flush(m_surface);
    Image out(m_width, m_height);
    const uint8_t* data = cairo_image_surface_get_data(m_surface);
    int stride = cairo_image_surface_get_stride(m_surface);
    for (int y = 0; y < m_height; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < m_width; ++x) {
            uint32_t argb = row[x];
            unsigned a = argb >> 24;
            uint8_t* p = out.at(x, y);
            p[3] = uint8_t(a);
            // No colour can be recovered here, and the division below would be by zero.
            if (a == 0) continue;
            // Cairo keeps colours premultiplied; PNG wants them straight.
            for (int c = 0; c < 3; ++c) {
                unsigned v = (argb >> (16 - 8 * c)) & 0xff;
                // Adding a / 2 rounds to nearest: 64 at alpha 128 gives 128.
                p[c] = uint8_t((v * 255 + a / 2) / a);
            }
        }
    }
    return out;
}

void setColor(cairo_t* cr, unsigned rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha);
}

cairo_surface_t* surfaceOf(const Image& img) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.width, img.height);
    uint8_t* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < img.height; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = img.at(x, y);
            unsigned a = p[3];
            // Premultiplies, rounding down: 200 at alpha 128 becomes 100.
            row[x] = (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
        }
    }
    // Cairo must be told that its pixels were changed directly.
    cairo_surface_mark_dirty(s);
    return s;
}
