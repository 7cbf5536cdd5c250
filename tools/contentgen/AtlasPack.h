#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Image.h"

// Packs many small images into a few large pages so that the game draws a
// busy frame with few texture changes. Each image sits with a border of two
// copies of its own edge pixels, so that filtering and the one-row-low source
// rule sample the same colours as they would at the edge of the whole image.
struct AtlasEntry {
    std::string name;  // the image's own file name in the content ("obj/gun/flak.png")
    int page = 0;
    int x = 0, y = 0;  // top left of the image itself (not its border), rows from the top
    int width = 0, height = 0;
};

struct Atlas {
    std::vector<Image> pages;
    std::vector<AtlasEntry> entries;  // in the order the images were given
};

constexpr int ATLAS_PAGE_SIZE = 2048;
constexpr int ATLAS_BORDER = 2;

// Images larger than a page (with their border) are left out of every page;
// their entry has page -1. The same images in the same order give the same pages.
Atlas packAtlas(const std::vector<std::string>& names, const std::vector<Image>& images);

// Packs every PNG below out/folder (recursively, in name order) except those
// under skipped subfolders, writes the pages as "folder/atlas-N.png" and
// appends one line per packed image to the index lines, in asset names
// (no extension):
//   image page x y width height fingerprint
// (the fingerprint of the image's own file, see AtlasFingerprint.h). The own
// files of the packed images are then removed: each image ships once, and a
// file of that name put into the content later stands for its image again.
bool buildFolderAtlas(const std::filesystem::path& out, const std::string& folder,
                      const std::vector<std::string>& skipped, std::vector<std::string>& indexLines);

// The index the game reads: "atlas.txt" at the top of the content.
inline const char* const ATLAS_INDEX = "atlas.txt";
inline const char* const ATLAS_PAGE_PREFIX = "atlas-";
