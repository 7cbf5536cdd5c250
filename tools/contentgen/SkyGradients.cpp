#include "SkyGradients.h"

#include <algorithm>
#include <cmath>

#include "Canvas.h"

namespace {

struct Rng {
    uint32_t state;
    // The top 24 bits fit a float exactly, so the result can be 0 but stays below 1.
    float unit() {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1 << 24);
    }
};

void addStop(cairo_pattern_t* p, double at, unsigned rgb, double alpha) {
    cairo_pattern_add_color_stop_rgba(p, at, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0,
                                      (rgb & 0xff) / 255.0, alpha);
}

void paintGradient(cairo_t* cr, const SkyStyle& s) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, s.height);
    for (const SkyStop& stop : s.stops) addStop(g, stop.at, stop.rgb, 1);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

void paintSun(cairo_t* cr, const SkyStyle& s) {
    if (!s.sun) return;
    double cx = s.sunX * s.width, cy = s.sunY * s.height;
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, s.sunRadius * 0.8, cx, cy, s.sunRadius * s.sunGlow);
    addStop(glow, 0, s.sun, 0.55);
    addStop(glow, 1, s.sun, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    setColor(cr, s.sun, 0.95);
    cairo_arc(cr, cx, cy, s.sunRadius, 0, 2 * M_PI);
    cairo_fill(cr);
}

// How far a bank of width w reaches above and below its base line y: the
// largest puff (radius 1.2 x 0.22 w) stands 0.35 of its radius above y.
constexpr double CLOUD_ABOVE = 1.35 * 1.2 * 0.22;
constexpr double CLOUD_BELOW = 0.65 * 1.2 * 0.22;
// Rows kept clear of a band's edge: the game's half-size reflection copy and
// its filtering reach a row or two across.
constexpr double BAND_MARGIN = 6;

// One bank: a row of overlapping puffs with a flat shaded underside.
void paintCloud(cairo_t* cr, const SkyStyle& s, double x, double y, double w, Rng& rng) {
    int puffs = 4 + int(rng.unit() * 4);
    double h = w * 0.22;
    for (int layer = 0; layer < 2; ++layer) {
        setColor(cr, layer == 0 ? s.cloudShade : s.cloudLight);
        // Both layers start from the same state, so each light puff, smaller and raised, matches
        // its shaded one.
        Rng local = rng;
        for (int i = 0; i < puffs; ++i) {
            double t = (i + 0.5) / puffs;
            double r = h * (0.45 + 0.55 * std::sin(t * M_PI)) * (0.8 + 0.4 * local.unit());
            double px = x + (t - 0.5) * w;
            double py = y - r * 0.35 - (layer == 1 ? h * 0.12 : 0);
            cairo_arc(cr, px, py, r * (layer == 1 ? 0.86 : 1.0), 0, 2 * M_PI);
            cairo_fill(cr);
        }
        // The flat bottom every bank shares.
        cairo_rectangle(cr, x - w * 0.45, y - h * 0.45 - (layer == 1 ? h * 0.15 : 0), w * 0.9, h * 0.45);
        cairo_fill(cr);
    }
    // The layers used copies, so the caller's generator is moved past their draws here.
    for (int i = 0; i < puffs; ++i) rng.unit();
}

void paintClouds(cairo_t* cr, const SkyStyle& s) {
    Rng rng{s.seed * 2654435761u + 17};
    for (const SkyStyle::CloudBand& band : s.cloudBands) {
        double room = band.bottom - band.top - 2 * BAND_MARGIN;
        for (int i = 0; i < band.count; ++i) {
            double w = std::min(room / (CLOUD_ABOVE + CLOUD_BELOW), double(90 + 140 * rng.unit()) * band.size);
            double h = w * (CLOUD_ABOVE + CLOUD_BELOW);
            double y = band.top + BAND_MARGIN + w * CLOUD_ABOVE + rng.unit() * std::max(0.0, room - h);
            double x = rng.unit() * s.width;
            Rng shape = rng;
            // Painted whole and then faded, so overlapping puffs show no seams;
            // drawn again one image width to each side, so the edges wrap.
            cairo_push_group(cr);
            for (int copy = -1; copy <= 1; ++copy) {
                Rng same = shape;
                paintCloud(cr, s, x + copy * s.width, y, w, same);
            }
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, s.cloudAlpha);
            paintCloud(cr, s, -1e6, 0, 1, rng);
        }
    }
}

}  // namespace

Image paintSky(const SkyStyle& style) {
    Canvas canvas(style.width, style.height);
    paintGradient(canvas.cr(), style);
    paintSun(canvas.cr(), style);
    paintClouds(canvas.cr(), style);
    return canvas.image();
}
