/*
 * Splits an image into one colour per row and a few rectangles of texels that differ from their
 * row, then turns bands of it into triangles. analyse() does the pixel work once and returns an
 * object whose rows stay empty unless the split pays off, so usable() must hold before colours are
 * asked for. For each band, cuts() picks sample rows between which a straight colour blend is
 * close enough, and addBand() takes them and appends coloured quads to one list and textured quads
 * to another.
 */
#include "game/terrain/RowGradient.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/graphics/QBitmap.h"

namespace {

// Infinite patch edges need no special case later: min and max against a band clip them, and
// cuts() never takes them as cuts because they fail its range test.
constexpr float FAR_ABOVE = -std::numeric_limits<float>::infinity();
constexpr float FAR_BELOW = std::numeric_limits<float>::infinity();

// The colour more than half of a row's texels have, if one does (a
// majority vote; otherwise some colour of the row).
uint32_t majority(const std::vector<uint32_t>& row) {
    // The row must not be empty. For colours A B A the votes go 1, 0, 1 and A wins; for A B C the
    // last colour wins without a majority, which merely marks more texels as differing.
    uint32_t candidate = row.front();
    size_t votes = 0;
    for (uint32_t colour : row) {
        if (votes == 0) candidate = colour;
        if (colour == candidate)
            ++votes;
        else
            --votes;
    }
    return candidate;
}

struct TexelBox {
    int left, top, right, bottom;  // inclusive
};

// Bounding boxes of the 8-connected groups of marked texels.
std::vector<TexelBox> groups(std::vector<uint8_t>& marked, int w, int h) {
    // The marks are used up: each group is cleared while it is walked, so the outer scan meets it
    // once. An explicit stack keeps a large group from exhausting the call stack.
    std::vector<TexelBox> boxes;
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (!marked[static_cast<size_t>(start)]) continue;
        TexelBox box{start % w, start / w, start % w, start / w};
        marked[static_cast<size_t>(start)] = 0;
        stack.assign(1, start);
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int x = at % w, y = at / w;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    uint8_t& next = marked[static_cast<size_t>(ny * w + nx)];
                    if (!next) continue;
                    // Cleared when pushed, not when popped, so that a texel with several marked
                    // neighbours enters the stack once.
                    next = 0;
                    stack.push_back(ny * w + nx);
                }
        }
        boxes.push_back(box);
    }
    return boxes;
}

// The comparisons are strict: patches that merely share an edge cover no common area and stay
// separate.
bool overlap(const RowGradient::Patch& a, const RowGradient::Patch& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Patches that overlap become one, until none do: each sample point then
// belongs to one patch at most.
void mergeOverlapping(std::vector<RowGradient::Patch>& patches) {
    // The search starts over after each merge because the grown rectangle may now reach patches it
    // missed before. Each merge removes one patch, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < patches.size() && !merged; ++i)
            for (size_t j = i + 1; j < patches.size() && !merged; ++j) {
                if (!overlap(patches[i], patches[j])) continue;
                RowGradient::Patch& a = patches[i];
                const RowGradient::Patch& b = patches[j];
                a = {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                     std::max(a.bottom, b.bottom)};
                patches.erase(patches.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
    }
}

platform::Colour unpacked(uint32_t packed) {
    // The lowest byte is red and the highest alpha: 0xFF0000FF becomes red 1, green 0, blue 0,
    // alpha 1.
    auto channel = [packed](int c) { return static_cast<float>((packed >> (8 * c)) & 0xFFu) / 255.0f; };
    return platform::Colour{channel(0), channel(1), channel(2), channel(3)};
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

void addQuad(std::vector<platform::MeshVertex>& vertices, std::vector<uint16_t>& indices,
             const platform::MeshVertex& topLeft, const platform::MeshVertex& topRight,
             const platform::MeshVertex& bottomLeft, const platform::MeshVertex& bottomRight) {
    // Indices are 16 bits wide, so they hold only while the list stays within 65,536 vertices;
    // Sky::drawGradient checks the list's size before it draws.
    const auto first = static_cast<uint16_t>(vertices.size());
    vertices.insert(vertices.end(), {topLeft, topRight, bottomLeft, bottomRight});
    for (int corner : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<uint16_t>(first + corner));
}

}  // namespace

RowGradient RowGradient::analyse(const QBitmap& image) {
    RowGradient gradient;
    const int w = image.pixelWidth(), h = image.pixelHeight();
    if (!image.texture() || w <= 0 || h <= 0) return gradient;
    std::vector<int32_t> texels(static_cast<size_t>(w) * static_cast<size_t>(h));
    image.getPixels(texels, 0, 0, w, h);
    std::vector<uint32_t> rows(static_cast<size_t>(h));
    std::vector<uint8_t> marked(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    std::vector<uint32_t> row(static_cast<size_t>(w));
    bool opaque = true;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            row[static_cast<size_t>(x)] = static_cast<uint32_t>(texels[static_cast<size_t>(y * w + x)]);
        rows[static_cast<size_t>(y)] = majority(row);
        for (int x = 0; x < w; ++x) {
            if (row[static_cast<size_t>(x)] >> 24 != 0xFFu) opaque = false;
            // The whole packed value is compared, alpha included, so a difference of one step in
            // one channel marks the texel.
            marked[static_cast<size_t>(y * w + x)] = row[static_cast<size_t>(x)] != rows[static_cast<size_t>(y)];
        }
    }
    // A texel reaches the sample points up to one texel beyond its centre;
    // at the image's upper and lower edges, every sample point beyond it
    // (the texture is clamped there).
    float area = 0;
    for (const TexelBox& box : groups(marked, w, h)) {
        // A lone texel in column 5 has its centre at 5.5 and gives the patch columns 4.5 to 6.5.
        const Patch patch{std::max(0.0f, static_cast<float>(box.left) - 0.5f),
                          box.top == 0 ? FAR_ABOVE : static_cast<float>(box.top) - 0.5f,
                          std::min(static_cast<float>(w), static_cast<float>(box.right) + 1.5f),
                          box.bottom == h - 1 ? FAR_BELOW : static_cast<float>(box.bottom) + 1.5f};
        gradient.m_patches.push_back(patch);
        // Merging may still bring the count down, so up to four times the limit is let through;
        // beyond that the image is given up before the repeated pair search gets expensive.
        if (gradient.m_patches.size() > MAX_PATCHES * 4) return RowGradient{};
    }
    mergeOverlapping(gradient.m_patches);
    // Merged patches do not overlap, so the sum counts nothing twice. Clamping to the image's rows
    // keeps infinite edges from making the area infinite.
    for (const Patch& p : gradient.m_patches)
        area += (p.right - p.left) * (std::min(p.bottom, static_cast<float>(h)) - std::max(p.top, 0.0f));
    if (gradient.m_patches.size() > MAX_PATCHES || area > MAX_PATCH_SHARE * static_cast<float>(w * h))
        return RowGradient{};
    // The rows go in last, after every check has passed, since having rows is what makes the
    // result usable.
    gradient.m_rows = std::move(rows);
    gradient.m_width = w;
    gradient.m_height = h;
    gradient.m_opaque = opaque;
    return gradient;
}

platform::Colour RowGradient::colourAt(float y) const {
    // At y = 10.5 the blend factor is 0 and row 10 shows pure; at y = 11 rows 10 and 11 mix half
    // and half. Beyond the edges both rows clamp to the same one. y must be finite, as it is
    // converted to int, and there must be at least one row.
    const float centre = y - 0.5f;
    const float below = std::floor(centre);
    const float t = centre - below;
    auto rowAt = [this](float r) {
        const int row = std::clamp(static_cast<int>(r), 0, m_height - 1);
        return unpacked(m_rows[static_cast<size_t>(row)]);
    };
    const platform::Colour a = rowAt(below), b = rowAt(below + 1);
    return platform::Colour{lerp(a.red, b.red, t), lerp(a.green, b.green, t), lerp(a.blue, b.blue, t),
                            lerp(a.alpha, b.alpha, t)};
}

std::vector<float> RowGradient::cuts(float top, float bottom) const {
    if (!(bottom > top)) return {};
    // Every row centre is a corner of the filtered gradient; patch edges
    // must be cuts.
    std::vector<std::pair<float, bool>> corners;  // (y, must cut)
    corners.push_back({top, true});
    // Starts at the first row centre past top: 1.5 for top = 1, but 2.5 for top = 1.5, which is
    // already a corner itself.
    for (float y = std::floor(top - 0.5f) + 1.5f; y < bottom; y += 1) corners.push_back({y, false});
    // Under an opaque image's patches the gradient runs on: no cut needed.
    for (const Patch& p : m_patches)
        for (float edge : {p.top, p.bottom})
            if (!m_opaque && edge > top && edge < bottom) corners.push_back({edge, true});
    corners.push_back({bottom, true});
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    auto strays = [&](size_t from, size_t to) {
        const platform::Colour a = colourAt(corners[from].first), b = colourAt(corners[to].first);
        const float span = corners[to].first - corners[from].first;
        // The filtered gradient is straight between neighbouring row centres, so its largest
        // distance from the blend lies at a corner and testing the corners is enough.
        for (size_t k = from + 1; k < to; ++k) {
            const float t = span > 0 ? (corners[k].first - corners[from].first) / span : 0;
            const platform::Colour c = colourAt(corners[k].first);
            if (std::fabs(lerp(a.red, b.red, t) - c.red) > GRADIENT_TOLERANCE ||
                std::fabs(lerp(a.green, b.green, t) - c.green) > GRADIENT_TOLERANCE ||
                std::fabs(lerp(a.blue, b.blue, t) - c.blue) > GRADIENT_TOLERANCE ||
                std::fabs(lerp(a.alpha, b.alpha, t) - c.alpha) > GRADIENT_TOLERANCE)
                return true;
        }
        return false;
    };
    std::vector<float> result{top};
    size_t from = 0;
    while (from + 1 < corners.size()) {
        // Extends the strip greedily until it ends on a corner that must be cut or the next step
        // would stray. It advances by at least one corner each time, so the outer loop ends, and
        // the last cut is bottom.
        size_t to = from + 1;
        while (to + 1 < corners.size() && !corners[to].second && !strays(from, to + 1)) ++to;
        // A patch edge can fall on a row centre, giving two corners at the same y; the second is
        // dropped here, so the cuts strictly increase.
        if (corners[to].first > result.back()) result.push_back(corners[to].first);
        from = to;
    }
    return result;
}

void RowGradient::addBand(const std::vector<Copy>& copies, const std::vector<float>& cuts, const QBitmap& texture,
                          std::vector<platform::MeshVertex>& gradient, std::vector<uint16_t>& gradientIndices,
                          std::vector<platform::MeshVertex>& image, std::vector<uint16_t>& imageIndices) const {
    if (copies.empty()) return;
    const Copy& first = copies.front();
    if (!(first.bottom > first.top) || !(first.destination.height > 0)) return;
    const platform::Rect& d = first.destination;
    // Rows 0 to 100 shown on a rectangle at y = 10 with height 50 put row 40 at 10 + 0.4 * 50 =
    // 30. The first copy's rows and height stand for those of all copies.
    auto screenY = [&](float y) { return d.y + (y - first.top) / (first.bottom - first.top) * d.height; };
    auto screenX = [](const Copy& c, float x) {
        return c.destination.x + (x - c.left) / (c.right - c.left) * c.destination.width;
    };
    // The gradient has the same colour across a row, so one quad can span all the copies. This
    // needs them to touch: a gap between two would be painted over.
    float minX = d.x, maxX = d.x + d.width;
    for (const Copy& c : copies) {
        minX = std::min(minX, c.destination.x);
        maxX = std::max(maxX, c.destination.x + c.destination.width);
    }
    auto onTexture = [&](float x, float y) {
        // Turns y over, from image rows counted from the top to a fraction counted from the
        // bottom: row 0 becomes 1 and row m_height becomes 0. A rectangle without size serves as a
        // point.
        const platform::Rect at = texture.onTexture(platform::Rect{
            x / static_cast<float>(m_width), (static_cast<float>(m_height) - y) / static_cast<float>(m_height), 0, 0});
        return std::pair<float, float>{at.x, at.y};
    };
    auto vertex = [](float x, float y, const platform::Colour& c, float u = 0, float v = 0) {
        return platform::MeshVertex{x, y, 0, u, v, c.red, c.green, c.blue, c.alpha};
    };
    const platform::Colour white{};

    // Returns the screen columns covered, lower one first, as the walk over the holes below needs
    // them.
    auto addPatch = [&](const Copy& c, float left, float top, float right, float bottom) {
        const float x0 = screenX(c, left), x1 = screenX(c, right), y0 = screenY(top), y1 = screenY(bottom);
        const auto [u0, v0] = onTexture(left, top);
        const auto [u1, v1] = onTexture(right, bottom);
        addQuad(image, imageIndices, vertex(x0, y0, white, u0, v0), vertex(x1, y0, white, u1, v0),
                vertex(x0, y1, white, u0, v1), vertex(x1, y1, white, u1, v1));
        return std::pair<float, float>{std::min(x0, x1), std::max(x0, x1)};
    };
    // An opaque sky lies whole under its patches, each one quad: few large
    // triangles. A translucent one leaves holes for them, strip by strip, so
    // that no pixel is blended twice.
    if (m_opaque)
        for (const Patch& p : m_patches)
            for (const Copy& c : copies) {
                const float left = std::max(p.left, c.left), right = std::min(p.right, c.right);
                const float top = std::max(p.top, first.top), bottom = std::min(p.bottom, first.bottom);
                if (left < right && top < bottom) addPatch(c, left, top, right, bottom);
            }

    // Within a strip the gradient is a straight blend, as the vertex colours
    // are.
    std::vector<std::pair<float, float>> holes;
    for (size_t cut = 0; cut + 1 < cuts.size(); ++cut) {
        const float top = cuts[cut], bottom = cuts[cut + 1];
        const float y0 = screenY(top), y1 = screenY(bottom);
        const platform::Colour c0 = colourAt(top), c1 = colourAt(bottom);
        holes.clear();
        for (const Patch& p : m_patches) {
            // cuts() put a cut at each patch edge inside the band, so a strip that meets a
            // translucent image's patch lies wholly within its rows. The cuts must therefore come
            // from this gradient and these rows.
            if (m_opaque || !(p.top < bottom && top < p.bottom)) continue;
            for (const Copy& c : copies) {
                const float left = std::max(p.left, c.left), right = std::min(p.right, c.right);
                if (left < right) holes.push_back(addPatch(c, left, top, right, bottom));
            }
        }
        std::sort(holes.begin(), holes.end());
        // Sweeps from left to right and fills what the holes leave. With 0 to 100 to cover and
        // holes at 20 to 30 and 60 to 70, the quads are 0 to 20, 30 to 60 and 70 to 100.
        float from = minX;
        for (const auto& [left, right] : holes) {
            if (left > from)
                addQuad(gradient, gradientIndices, vertex(from, y0, c0), vertex(left, y0, c0), vertex(from, y1, c1),
                        vertex(left, y1, c1));
            // The maximum keeps a hole that ends inside an earlier one from moving the sweep back.
            from = std::max(from, right);
        }
        if (maxX > from)
            addQuad(gradient, gradientIndices, vertex(from, y0, c0), vertex(maxX, y0, c0), vertex(from, y1, c1),
                    vertex(maxX, y1, c1));
    }
}
