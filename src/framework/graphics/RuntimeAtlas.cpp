/*
 * Lays several images out on one new texture and hands back bitmaps that each show a part of it.
 * pack() picks the images that qualify, layOut() gives each a place on shelves, and
 * copyWithBorder() writes the pixels into the page's memory. The upload comes once, after all the
 * copies, since pixel writes alone do not reach the drawing layer.
 */
#include "framework/graphics/RuntimeAtlas.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "framework/geometry/QRect.h"
#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QTexture.h"

namespace {

// A repeating image is refused because coordinates past its edge would read its neighbours on the
// page. With the border on both sides, the widest image that fits is 2044 pixels.
bool packable(const std::shared_ptr<QBitmap>& image) {
    return image && image->texture() && image->texture()->wrapMode() == platform::WrapMode::Clamp &&
           image->pixelWidth() > 0 && image->pixelHeight() > 0 &&
           image->pixelWidth() + 2 * RuntimeAtlas::BORDER <= RuntimeAtlas::MAX_WIDTH;
}

// Shelves, tallest images first, left to right: the top left of each image
// itself (inside its border) and the page's height.
struct Layout {
    std::vector<QRect> places;
    int width = 0, height = 0;
};

Layout layOut(const std::vector<const QBitmap*>& images) {
    const int b = RuntimeAtlas::BORDER;
    Layout layout;
    layout.places.resize(images.size());
    std::vector<size_t> order(images.size());
    std::iota(order.begin(), order.end(), 0);
    // With the tallest first, the image that opens a shelf sets its height and later ones fit
    // under it. Equal heights keep their input order, and places stays indexed by input position.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t c) { return images[a]->pixelHeight() > images[c]->pixelHeight(); });
    int shelfY = 0, shelfHeight = 0, used = 0;
    for (size_t index : order) {
        const int w = images[index]->pixelWidth() + 2 * b, h = images[index]->pixelHeight() + 2 * b;
        // Images of 1500 x 100 and 600 x 80 take 1504 x 104 and 604 x 84 with borders. Together
        // they pass 2048, so the second opens a shelf at y 104, its own pixels start at (2, 106),
        // and the page is 1504 x 188.
        if (used + w > RuntimeAtlas::MAX_WIDTH) {
            shelfY += shelfHeight;
            shelfHeight = 0;
            used = 0;
        }
        layout.places[index] = QRect(used + b, shelfY + b, w - 2 * b, h - 2 * b);
        used += w;
        shelfHeight = std::max(shelfHeight, h);
        layout.width = std::max(layout.width, used);
    }
    layout.height = shelfY + shelfHeight;
    return layout;
}

// Copies the image's pixels (bottom row first) to its place on the page
// (rows from the top), its edge pixels repeated outward into the border.
void copyWithBorder(const QBitmap& image, const QRect& place, QTexture& page) {
    const std::vector<uint8_t> pixels = image.ownPixels();
    const int w = place.w, h = place.h, b = RuntimeAtlas::BORDER;
    for (int row = -b; row < h + b; ++row) {
        const int fromTop = std::clamp(row, 0, h - 1);
        const size_t sourceRow = static_cast<size_t>(h - 1 - fromTop) * w;
        // Turns a row counted from the top into the texture's count from the bottom: on a page 188
        // high, row 0 of an image placed at y 2 lands on row 185.
        const int pageY = page.height() - 1 - (place.y + row);
        for (int column = -b; column < w + b; ++column) {
            const uint8_t* p = &pixels[(sourceRow + std::clamp(column, 0, w - 1)) * 4];
            page.setPacked(place.x + column, pageY,
                           uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
        }
    }
}

}  // namespace

std::vector<std::shared_ptr<QBitmap>> RuntimeAtlas::pack(const std::vector<std::shared_ptr<QBitmap>>& images) {
    std::vector<std::shared_ptr<QBitmap>> result = images;
    std::vector<const QBitmap*> packed;
    std::vector<size_t> at;
    for (size_t i = 0; i < images.size(); ++i) {
        // An image given twice is packed once.
        const auto same = std::find(images.begin(), images.begin() + static_cast<long>(i), images[i]);
        if (packable(images[i]) && same == images.begin() + static_cast<long>(i)) {
            packed.push_back(images[i].get());
            at.push_back(i);
        }
    }
    if (packed.size() < 2) return result;
    const Layout layout = layOut(packed);
    auto page = std::make_shared<QTexture>(layout.width, layout.height, nullptr, false, platform::WrapMode::Clamp);
    for (size_t k = 0; k < packed.size(); ++k) copyWithBorder(*packed[k], layout.places[k], *page);
    // The page goes with the last bitmap that shows a part of it.
    page->apply();
    for (size_t k = 0; k < packed.size(); ++k) {
        auto bitmap = std::make_shared<QBitmap>(page, layout.places[k]);
        bitmap->w = packed[k]->w;
        bitmap->h = packed[k]->h;
        result[at[k]] = bitmap;
    }
    // Gives repeats the bitmap made for their first occurrence: for A, B, A the third result
    // becomes the first.
    for (size_t i = 0; i < images.size(); ++i)
        for (size_t k = 0; k < packed.size(); ++k)
            if (images[i].get() == packed[k]) result[i] = result[at[k]];
    return result;
}
