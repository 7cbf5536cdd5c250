/*
 * Turns the PNG files of one content folder into atlas pages and the index lines that locate each
 * image on them. The packing itself works only in memory: it first gives every image that fits a
 * place, then creates the pages and copies the pixels. The folder step around it collects and
 * reads the files, writes the pages, fingerprints the originals and deletes them last. Names,
 * images and entries share one index throughout, so an image that cannot be placed keeps its slot
 * and is marked by page -1.
 */
#include "AtlasPack.h"

#include "framework/graphics/AtlasFingerprint.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numeric>

namespace fs = std::filesystem;

namespace {

// Copies the image with its edge pixels repeated ATLAS_BORDER times outward.
void blitWithBorder(const Image& image, Image& page, int x, int y) {
    // Clamping picks the nearest edge pixel. For an image 10 wide with a border of 2, columns -2
    // and -1 copy column 0, and columns 10 and 11 copy column 9. The caller must have left room
    // for the border on the page.
    const int b = ATLAS_BORDER;
    for (int row = -b; row < image.height + b; ++row) {
        const int sourceRow = std::clamp(row, 0, image.height - 1);
        for (int column = -b; column < image.width + b; ++column) {
            const int sourceColumn = std::clamp(column, 0, image.width - 1);
            std::memcpy(page.at(x + column, y + row), image.at(sourceColumn, sourceRow), 4);
        }
    }
}

// Shelf packing, tallest first (ties by name order), rows left to right.
struct Shelf {
    // All three include the borders: the shelf's top on the page, its height, and the width taken
    // so far.
    int y = 0, height = 0, used = 0;
};

}  // namespace

Atlas packAtlas(const std::vector<std::string>& names, const std::vector<Image>& images) {
    Atlas atlas;
    atlas.entries.resize(names.size());
    std::vector<size_t> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    // With the tallest first, no image is taller than a shelf already open, so only the width can
    // rule a shelf out. The stable sort keeps equal heights in the order given, which makes the
    // result repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return images[a].height > images[b].height; });
    std::vector<std::vector<Shelf>> shelves;
    std::vector<int> pageHeights;  // used height of each page
    for (size_t index : order) {
        const Image& image = images[index];
        AtlasEntry& entry = atlas.entries[index];
        entry.name = names[index];
        entry.width = image.width;
        entry.height = image.height;
        entry.page = -1;
        const int w = image.width + 2 * ATLAS_BORDER, h = image.height + 2 * ATLAS_BORDER;
        if (image.empty() || w > ATLAS_PAGE_SIZE || h > ATLAS_PAGE_SIZE) continue;
        // Runs one past the last page, where a new one is opened. An empty page takes any image
        // that passed the size test above, so the search always ends with a place.
        for (size_t page = 0; page <= shelves.size() && entry.page < 0; ++page) {
            if (page == shelves.size()) {
                shelves.emplace_back();
                pageHeights.push_back(0);
            }
            Shelf* chosen = nullptr;
            for (Shelf& shelf : shelves[page])
                if (h <= shelf.height && shelf.used + w <= ATLAS_PAGE_SIZE) {
                    chosen = &shelf;
                    break;
                }
            // For example, a first image of 100 by 60 needs 104 by 64: it opens a shelf of height
            // 64 at the top and lands at (2, 2). A second of 50 by 40 joins that shelf at x = 104
            // + 2 = 106.
            if (!chosen && pageHeights[page] + h <= ATLAS_PAGE_SIZE) {
                shelves[page].push_back(Shelf{pageHeights[page], h, 0});
                pageHeights[page] += h;
                chosen = &shelves[page].back();
            }
            if (!chosen) continue;
            entry.page = static_cast<int>(page);
            entry.x = chosen->used + ATLAS_BORDER;
            entry.y = chosen->y + ATLAS_BORDER;
            chosen->used += w;
        }
    }
    // Pages only as tall as they need to be, in powers of two.
    for (int used : pageHeights) {
        // A used height of 1300 gives 2048. No page passes ATLAS_PAGE_SIZE, itself a power of two,
        // as shelves are opened only within it.
        int height = 1;
        while (height < used) height *= 2;
        atlas.pages.emplace_back(ATLAS_PAGE_SIZE, height);
    }
    // Copying waits until here because the pages get their size only once every image has its
    // place.
    for (size_t i = 0; i < images.size(); ++i) {
        const AtlasEntry& entry = atlas.entries[i];
        if (entry.page >= 0) blitWithBorder(images[i], atlas.pages[entry.page], entry.x, entry.y);
    }
    return atlas;
}

bool buildFolderAtlas(const fs::path& out, const std::string& folder, const std::vector<std::string>& skipped,
                      std::vector<std::string>& indexLines) {
    const fs::path root = out / folder;
    // A folder that does not exist is nothing to pack, not a failure.
    if (!fs::is_directory(root)) return true;
    std::vector<std::string> names;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        if (!item.is_regular_file() || item.path().extension() != ".png") continue;
        const std::string name = fs::relative(item.path(), out).generic_string();
        // Compares plain text from the start of the name, which is relative to the content folder,
        // so entries must include the folder, and a closing slash if they mean a subfolder only.
        const bool skip =
            std::any_of(skipped.begin(), skipped.end(), [&](const std::string& s) { return name.rfind(s, 0) == 0; });
        if (!skip) names.push_back(name);
    }
    // Directory iteration has no fixed order; sorting makes equal sources give equal pages.
    std::sort(names.begin(), names.end());
    std::vector<Image> images;
    bool ok = true;
    for (const std::string& name : names) {
        images.push_back(readImage((out / name).string()));
        // Carries on so that every unreadable file is reported in one run. The empty image stays
        // in the list to keep it in step with the names.
        if (images.back().empty()) {
            fprintf(stderr, "%s: cannot read for the atlas\n", (out / name).c_str());
            ok = false;
        }
    }
    const Atlas atlas = packAtlas(names, images);
    for (size_t page = 0; page < atlas.pages.size(); ++page) {
        const std::string pageName = folder + "/" + ATLAS_PAGE_PREFIX + std::to_string(page) + ".png";
        if (!writePng(atlas.pages[page], (out / pageName).string())) ok = false;
    }
    for (const AtlasEntry& entry : atlas.entries) {
        if (entry.page < 0) continue;
        // Asset names, as the game asks for images: no extension.
        const std::string asset = entry.name.substr(0, entry.name.size() - 4);
        // The fingerprint covers the bytes of the file, not the decoded pixels, so this must run
        // before the originals are removed below.
        std::ifstream file(out / entry.name, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        indexLines.push_back(asset + " " + folder + "/" + ATLAS_PAGE_PREFIX + std::to_string(entry.page) + " " +
                             std::to_string(entry.x) + " " + std::to_string(entry.y) + " " +
                             std::to_string(entry.width) + " " + std::to_string(entry.height) + " " +
                             atlasFingerprint(bytes));
    }
    // Each image ships once: a packed one only on its page.
    for (const AtlasEntry& entry : atlas.entries) {
        // Once anything has failed, no further original is deleted, so an image is not lost when
        // its page could not be written.
        std::error_code error;
        if (entry.page >= 0 && ok && !fs::remove(out / entry.name, error)) {
            fprintf(stderr, "%s: cannot remove after packing: %s\n", (out / entry.name).c_str(),
                    error.message().c_str());
            ok = false;
        }
    }
    return ok;
}
