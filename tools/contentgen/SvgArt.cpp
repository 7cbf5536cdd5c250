/*
 * Loads an SVG through librsvg, draws it on a canvas rounded to whole pixels and returns the
 * result; each failure prints one line to stderr and gives an empty image.
 */
#include "SvgArt.h"

#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdio>

#include "Canvas.h"

Image renderSvg(const std::string& path) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (!handle) {
        fprintf(stderr, "%s: cannot read SVG: %s\n", path.c_str(), error ? error->message : "unknown error");
        if (error) g_error_free(error);
        return {};
    }
    double w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w < 1 || h < 1) {
        fprintf(stderr, "%s: SVG has no size (give width and height or a viewBox)\n", path.c_str());
        g_object_unref(handle);
        return {};
    }
    Canvas canvas(int(std::lround(w)), int(std::lround(h)));
    // Uses the rounded canvas size, not w and h, so a drawing 100.4 pixels wide is fitted to the
    // canvas instead of losing its edge.
    RsvgRectangle viewport{0, 0, double(canvas.width()), double(canvas.height())};
    bool ok = rsvg_handle_render_document(handle, canvas.cr(), &viewport, &error);
    g_object_unref(handle);
    if (!ok) {
        fprintf(stderr, "%s: SVG rendering failed: %s\n", path.c_str(), error ? error->message : "unknown error");
        if (error) g_error_free(error);
        return {};
    }
    return canvas.image();
}
