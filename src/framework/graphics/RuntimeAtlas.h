#pragma once

#include <memory>
#include <vector>

class QBitmap;

// Packs images made or loaded while the game runs (a strip's tinted copies,
// say) onto one shared texture, so that drawing them one after another is a
// single draw call. Each image keeps a border of two copies of its own edge
// pixels, as the content build's pages do, so filtering at its edges samples
// what clamping its own texture would. The page is as small as the images
// need (at most MAX_WIDTH wide) and lives while any packed bitmap holds it.
namespace RuntimeAtlas {

constexpr int MAX_WIDTH = 2048;
constexpr int BORDER = 2;

// One bitmap for each image, in the same order, with the image's logical
// size. An image that cannot share a page (repeating, empty, wider than a
// page) comes back as it was; so does everything when fewer than two can.
std::vector<std::shared_ptr<QBitmap>> pack(const std::vector<std::shared_ptr<QBitmap>>& images);

}  // namespace RuntimeAtlas
