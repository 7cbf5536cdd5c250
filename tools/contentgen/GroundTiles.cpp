#include "GroundTiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Canvas.h"
#include "DataFiles.h"

namespace {

struct Family {
    const char* name;
    unsigned top;    // the lit surface layer
    unsigned body;   // the ground under it
    unsigned deep;   // the lowest rows
    unsigned speck;  // small stones and tufts
    int layer;       // thickness of the surface layer
    bool water;
};

constexpr unsigned OUTLINE = 0x1e2328;

const Family FAMILIES[] = {
    {"sea", 0x5fb3c6, 0x3a86a3, 0x1d4f73, 0xbfe6ee, 0, true},
    {"sand", 0xf0dfb0, 0xe3cf9a, 0xb89c64, 0xc9ae74, 8, false},
    {"grass", 0x8cc155, 0x8a6a44, 0x5c4530, 0x4f7f2f, 12, false},
    {"rock", 0xa4a29b, 0x8c8a84, 0x5e5c58, 0x6e6c66, 6, false},
    {"runway", 0x8e918d, 0x8a6a44, 0x5c4530, 0xf2f2ee, 16, false},
    {"desert", 0xe9c98a, 0xd2a865, 0x9c7441, 0xb88a4c, 8, false},
    {"snow", 0xf4f7fb, 0x9aa7b5, 0x66707c, 0xd3dde8, 14, false},
};

const Family* familyOf(const std::string& name) {
    for (const Family& f : FAMILIES) {
        if (name == f.name) return &f;
    }
    return nullptr;
}

unsigned mix(unsigned a, unsigned b, float t) {
    unsigned out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        float ca = float((a >> shift) & 0xff), cb = float((b >> shift) & 0xff);
        out |= unsigned(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

// Fixed-seed generator: the same tile name always gives the same pebbles.
struct Lcg {
    uint32_t state;
    explicit Lcg(const std::string& seed) : state(2166136261u) {
        for (char c : seed) state = (state ^ uint8_t(c)) * 16777619u;
    }
    uint32_t next() { return state = state * 1664525u + 1013904223u; }
    float unit() { return float(next() >> 8) / float(1 << 24); }
};

struct Sides {
    const Family* left;
    const Family* right;
};

Sides sidesOf(const std::string& name) {
    std::string base = name.substr(0, name.find('.'));
    size_t dash = base.find('-');
    if (dash != std::string::npos) return {familyOf(base.substr(0, dash)), familyOf(base.substr(dash + 1))};
    const Family* f = familyOf(base.substr(0, base.find('_')));
    return {f, f};
}

float surfaceRow(const TileShape& s, float x) {
    if (!s.profile) return 0;
    return s.left + (s.right - s.left) * x / float(TILE_WIDTH - 1);
}

// Where the right family begins in row y of a transition tile: a wavy line
// down the middle, as if one material had been laid against the other, so
// the change reads as a clean edge rather than a smear.
float transitionEdge(int y) {
    const float fy = float(y);
    return TILE_WIDTH * 0.5f + 18 * std::sin(fy * 0.045f) + 7 * std::sin(fy * 0.13f + 1.3f);
}

// How much of the right family shows at pixel (x, y): none left of the
// edge, all right of it, with one pixel of smoothing on the edge itself.
float blendAt(int x, int y) { return std::clamp(float(x) + 0.5f - transitionEdge(y) + 0.5f, 0.0f, 1.0f); }

void paintWater(cairo_t* cr, const Family& f, int h) {
    // Translucent, so that the sky's reflection drawn beneath shows through.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    auto stop = [&](double at, unsigned rgb, double a) {
        cairo_pattern_add_color_stop_rgba(g, at, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0,
                                          (rgb & 0xff) / 255.0, a);
    };
    stop(0, f.top, 0.80);
    stop(0.35, f.body, 0.88);
    stop(1, f.deep, 0.96);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, 0, TILE_WIDTH, h);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// The body is one colour down to the rows drawn below the water line: the
// game stretches the middle rows of each tile by its own amount, so any
// shading by depth would not match between neighbours.
void paintLandColumn(Image& img, int x, float surface, const Family& f) {
    int bottomStart = img.height - 38;
    for (int y = std::max(0, int(std::floor(surface))); y < img.height; ++y) {
        float below = float(y) - surface;
        unsigned c = f.body;
        if (below < float(f.layer))
            c = f.top;
        else if (y >= bottomStart)
            c = mix(f.body, f.deep, float(y - bottomStart) / 38.0f);
        uint8_t* p = img.at(x, y);
        float cover = std::clamp(float(y) + 1 - surface, 0.0f, 1.0f);
        // The rows drawn below the water line fade out, so that land meets
        // the reflection beneath it without a hard edge.
        float fromBottom = float(img.height - y);
        if (fromBottom < 30) cover *= std::max(0.0f, fromBottom / 30.0f);
        p[0] = uint8_t(c >> 16);
        p[1] = uint8_t(c >> 8);
        p[2] = uint8_t(c);
        p[3] = uint8_t(std::lround(cover * 255));
    }
}

void blendColumn(Image& img, const Image& other, int x) {
    for (int y = 0; y < img.height; ++y) {
        const float t = blendAt(x, y);
        if (t <= 0) continue;
        uint8_t* p = img.at(x, y);
        const uint8_t* q = other.at(x, y);
        for (int c = 0; c < 4; ++c) p[c] = uint8_t(std::lround(p[c] + (q[c] - p[c]) * t));
    }
}

Image paintFamily(const TileShape& s, const Family& f, int h) {
    if (f.water) {
        Canvas canvas(TILE_WIDTH, h);
        paintWater(canvas.cr(), f, h);
        return canvas.image();
    }
    Image img(TILE_WIDTH, h);
    // Colours go by depth below the surface, the same in every tile, so that
    // neighbours match however tall their images are.
    for (int x = 0; x < TILE_WIDTH; ++x) paintLandColumn(img, x, surfaceRow(s, float(x)), f);
    return img;
}

// Specks, strata and (for runways) the centre line, drawn over the body.
void paintDetails(cairo_t* cr, const TileShape& s, const Family& f, Lcg& rng, float fromX, float toX) {
    if (f.water) {
        setColor(cr, f.speck, 0.7);
        for (int i = 0; i < 5; ++i) {
            float x = fromX + rng.unit() * (toX - fromX - 30);
            float y = 6 + rng.unit() * 14;
            cairo_rectangle(cr, x, y, 14 + rng.unit() * 20, 2);
            cairo_fill(cr);
        }
        return;
    }
    if (std::string(f.name) == "runway") {
        setColor(cr, f.speck, 0.9);
        for (float x = fromX + 12; x + 28 < toX; x += 48) {
            float y = surfaceRow(s, x) + 6;
            cairo_rectangle(cr, x, y, 28, 3);
            cairo_fill(cr);
        }
    }
    for (int i = 0; i < 14; ++i) {
        float x = fromX + rng.unit() * (toX - fromX);
        // Only in the rows every tile draws one to one, just under the surface.
        float y = surfaceRow(s, x) + float(f.layer) + 4 + rng.unit() * 14;
        // The runway's speck colour is its paint; under it lies plain earth.
        setColor(cr, std::string(f.name) == "runway" ? 0x5c4530 : f.speck, 0.55);
        cairo_arc(cr, x, y, 1.5 + rng.unit() * 2.5, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // Strata at fixed depths run on unbroken from tile to tile.
    setColor(cr, 0x000000, 0.08);
    for (int i = 0; i < 1; ++i) {
        float y0 = float(f.layer) + 22;
        cairo_move_to(cr, fromX, surfaceRow(s, fromX) + y0);
        cairo_line_to(cr, toX, surfaceRow(s, toX) + y0);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

void strokeSurface(cairo_t* cr, const TileShape& s) {
    setColor(cr, OUTLINE, 0.9);
    cairo_set_line_width(cr, 2);
    // Extended past both edges so the line runs on unbroken into the neighbours.
    cairo_move_to(cr, -2, surfaceRow(s, -2) + 1);
    cairo_line_to(cr, TILE_WIDTH + 2, surfaceRow(s, TILE_WIDTH + 2) + 1);
    cairo_stroke(cr);
}

void paintImage(cairo_t* cr, const Image& img) {
    // Hands straight RGBA to Cairo as premultiplied ARGB.
    cairo_surface_t* src = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.width, img.height);
    uint8_t* data = cairo_image_surface_get_data(src);
    int stride = cairo_image_surface_get_stride(src);
    for (int y = 0; y < img.height; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = img.at(x, y);
            unsigned a = p[3];
            auto pre = [&](unsigned v) { return (v * a + 127) / 255; };
            row[x] = (a << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]);
        }
    }
    cairo_surface_mark_dirty(src);
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(src);
}

}  // namespace

bool isKnownTileFamily(const std::string& family) { return familyOf(family) != nullptr; }

// A shore: the land painted whole, the sea laid over it from the water line
// (the reference row, where a tile next to the sea sits) and fading out
// toward the land side.
void paintShoreWater(cairo_t* cr, const TileShape& s, const Family& sea, bool seaOnLeft, int h) {
    double waterRow = s.profile ? s.top : 0;
    cairo_save(cr);
    cairo_rectangle(cr, 0, waterRow, TILE_WIDTH, h - waterRow);
    cairo_clip(cr);
    cairo_push_group(cr);
    cairo_translate(cr, 0, waterRow);
    paintWater(cr, sea, h);
    cairo_pop_group_to_source(cr);
    // Gone by the land's edge: the next land tile has no water over it, so
    // any left at the edge would end there in a hard line.
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, TILE_WIDTH, 0);
    cairo_pattern_add_color_stop_rgba(fade, seaOnLeft ? 0.25 : 0.75, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 0.5, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(fade, seaOnLeft ? 0.9 : 0.1, 0, 0, 0, 0);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
    cairo_restore(cr);
}

Image paintGroundTile(const TileShape& shape) {
    Sides sides = sidesOf(shape.name);
    if (!sides.left || !sides.right) return {};
    int h = int(std::ceil(shape.profile ? shape.top : 0)) + TILE_DEPTH;
    bool transition = sides.right != sides.left;
    const Family* sea = sides.left->water ? sides.left : sides.right->water ? sides.right : nullptr;
    const Family* land = sides.left->water ? sides.right : sides.left;
    Canvas canvas(TILE_WIDTH, h);
    cairo_t* cr = canvas.cr();
    Lcg rng(shape.name);
    if (land->water) {
        paintImage(cr, paintFamily(shape, *land, h));
        paintDetails(cr, shape, *land, rng, 0, TILE_WIDTH);
        return canvas.image();
    }
    Image base = paintFamily(shape, *land, h);
    if (transition && !sea) {
        Image other = paintFamily(shape, *sides.right, h);
        for (int x = 0; x < TILE_WIDTH; ++x) blendColumn(base, other, x);
    }
    paintImage(cr, base);
    if (transition && !sea) {
        paintDetails(cr, shape, *sides.left, rng, 0, TILE_WIDTH * 0.4f);
        paintDetails(cr, shape, *sides.right, rng, TILE_WIDTH * 0.6f, TILE_WIDTH);
    } else {
        paintDetails(cr, shape, *land, rng, 0, TILE_WIDTH);
    }
    strokeSurface(cr, shape);
    if (sea) paintShoreWater(cr, shape, *sea, sides.left->water, h);
    return canvas.image();
}

std::string tileBaseName(const std::string& name) {
    size_t cut = name.find('_');
    if (cut == std::string::npos) cut = name.find('.');
    return name.substr(0, cut);
}

TileShape tileShapeOf(const QXmlObject& ground) {
    TileShape shape;
    shape.name = ground.value;
    shape.water = attributeOr(ground, "type", "") == "water";
    std::vector<float> h = numberList(attributeOr(ground, "heights", ""));
    if (h.size() >= 2) {
        shape.profile = true;
        shape.left = h[0];
        shape.right = h[1];
        shape.top = h.size() >= 3 ? h[2] : std::max(h[0], h[1]);
        shape.bottom = h.size() >= 4 ? h[3] : 10;
    }
    return shape;
}
