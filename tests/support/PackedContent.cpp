/*
 * Finds, removes and copies content images that exist as loose files or as rectangles listed in
 * atlas.txt. A loose file takes precedence when reading, while removal clears both forms. The page
 * pictures themselves are never altered, only the index.
 */
#include "support/PackedContent.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "framework/graphics/ImageCodec.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The atlas line of the image (file name with ".png"), or "".
std::string atlasLine(const fs::path& content, const std::string& name) {
    std::ifstream index(content / "atlas.txt");
    std::string line;
    // The name loses its four-character extension and gains a space, so "tank.png" looks for "tank
    // " and does not match a line for "tank2".
    while (std::getline(index, line))
        if (line.rfind(name.substr(0, name.size() - 4) + " ", 0) == 0) return line;
    return "";
}

}  // namespace

void removeContentImage(const fs::path& content, const std::string& name) {
    std::error_code ignored;
    fs::remove(content / name, ignored);
    const std::string gone = atlasLine(content, name);
    if (gone.empty()) return;
    std::ifstream in(content / "atlas.txt");
    std::string line, kept;
    while (std::getline(in, line))
        if (line != gone) kept += line + "\n";
    // All remaining lines are in memory by now, since the reopening below empties the file.
    in.close();
    std::ofstream(content / "atlas.txt", std::ios::trunc) << kept;
}

std::vector<uint8_t> contentImageFile(const fs::path& content, const std::string& name) {
    if (fs::exists(content / name)) return bytesOf(content / name);
    std::istringstream fields(atlasLine(content, name));
    std::string image, page;
    int x = 0, y = 0, w = 0, h = 0;
    // An image without an atlas line gives an empty string, which fails at the first field and
    // returns no bytes.
    if (!(fields >> image >> page >> x >> y >> w >> h)) return {};
    const ImageCodec::Image sheet = ImageCodec::decode(bytesOf(content / (page + ".png")));
    if (!sheet.ok() || x + w > sheet.width || y + h > sheet.height) return {};
    // Both bottom row first; the index counts rows from the top.
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    // With a sheet 256 high, y 10 and h 20, row 0 comes from sheet row 245 and goes to output row
    // 19; the last comes from 226 and goes to row 0.
    for (int row = 0; row < h; ++row) {
        const uint8_t* from = &sheet.pixels[(static_cast<size_t>(sheet.height - 1 - y - row) * sheet.width + x) * 4];
        std::copy_n(from, static_cast<size_t>(w) * 4, &pixels[static_cast<size_t>(h - 1 - row) * w * 4]);
    }
    return ImageCodec::encodePng(w, h, pixels.data());
}

void copyContentImage(const fs::path& content, const std::string& from, const std::string& to) {
    // Read before the target is opened and truncated, so from and to may name the same image.
    const std::vector<uint8_t> bytes = contentImageFile(content, from);
    std::ofstream(content / to, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
