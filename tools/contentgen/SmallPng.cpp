/*
 * Turns pictures into PNG bytes in memory, either with all their colours or through a
 * libimagequant palette, and shrinks the PNG files of a folder in place. Both encoders pass a
 * function that yields rows to one template, which drives libpng and collects its output in a
 * vector. An empty vector stands for failure or for a palette of too low quality. shrinkPngs tries
 * only the palette and leaves a file as it is when that does not come out smaller.
 */
#include "SmallPng.h"

#include <libimagequant.h>
#include <omp.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace fs = std::filesystem;

namespace {

struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<uint8_t> bytes;
    // The info pointer can still be null here, when only the first of the two creations succeeded.
    ~PngWriter() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

// libimagequant's handles, each let go with its own call.
struct Quantiser {
    liq_attr* attr = liq_attr_create();
    liq_image* input = nullptr;
    liq_result* result = nullptr;
    ~Quantiser() {
        if (result) liq_result_destroy(result);
        if (input) liq_image_destroy(input);
        if (attr) liq_attr_destroy(attr);
    }
};

// libpng hands over its output in pieces; the io pointer is the vector given to png_set_write_fn.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

bool hasAlpha(const Image& image) {
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        if (image.pixels[i] != 255) return true;
    return false;
}

// Strongest zlib level, every filter tried, no time or text chunks.
// `rows` gives each row's bytes in the chosen colour type.
template <typename Rows>
std::vector<uint8_t> encode(const Image& image, int colourType, Rows rows, const liq_palette* palette = nullptr) {
    PngWriter out;
    out.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    out.info = out.png ? png_create_info_struct(out.png) : nullptr;
    if (!out.info) return {};
    if (setjmp(png_jmpbuf(out.png))) return {};
    png_set_write_fn(out.png, &out.bytes, appendBytes, nullptr);
    png_set_compression_level(out.png, 9);
    png_set_compression_mem_level(out.png, 9);
    // Palette indices are mere labels, so differences between neighbours rarely compress better;
    // those rows stay unfiltered.
    png_set_filter(out.png, 0, colourType == PNG_COLOR_TYPE_PALETTE ? PNG_FILTER_NONE : PNG_ALL_FILTERS);
    png_set_IHDR(out.png, out.info, png_uint_32(image.width), png_uint_32(image.height), 8, colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (palette) {
        std::vector<png_color> colours;
        std::vector<png_byte> alphas;
        for (unsigned i = 0; i < palette->count; ++i) {
            colours.push_back({palette->entries[i].r, palette->entries[i].g, palette->entries[i].b});
            alphas.push_back(palette->entries[i].a);
        }
        png_set_PLTE(out.png, out.info, colours.data(), int(colours.size()));
        // Only up to the last colour that is not opaque.
        size_t translucent = alphas.size();
        while (translucent > 0 && alphas[translucent - 1] == 255) --translucent;
        // Alphas 0, 128, 255, 255 write two entries, since PNG readers take colours beyond the
        // table as opaque; a fully opaque palette needs no table.
        if (translucent > 0) png_set_tRNS(out.png, out.info, alphas.data(), int(translucent), nullptr);
    }
    png_write_info(out.png, out.info);
    for (int y = 0; y < image.height; ++y) png_write_row(out.png, rows(y));
    png_write_end(out.png, out.info);
    // A plain return would copy the member, so the move saves duplicating the whole encoded
    // picture.
    return std::move(out.bytes);
}

}  // namespace

// Matches only at the start, so the name must be relative to the content folder and use forward
// slashes.
bool keepsFullColour(const std::string& name) { return name.rfind("scene/sky/", 0) == 0; }

std::vector<uint8_t> fullColourPng(const Image& image) {
    // Opaque pictures (sky, tiles, map art) lose nothing without the alpha channel.
    if (hasAlpha(image)) return encode(image, PNG_COLOR_TYPE_RGBA, [&](int y) { return image.at(0, y); });
    // One buffer serves each row in turn, since png_write_row is done with it before the next row
    // is asked for.
    std::vector<uint8_t> row(size_t(image.width) * 3);
    return encode(image, PNG_COLOR_TYPE_RGB, [&](int y) {
        const uint8_t* source = image.at(0, y);
        for (int x = 0; x < image.width; ++x)
            for (int c = 0; c < 3; ++c) row[size_t(x) * 3 + size_t(c)] = source[x * 4 + c];
        return row.data();
    });
}

std::vector<uint8_t> palettePng(const Image& image, int minimumQuality) {
    // One thread: libimagequant's sums then come in one order on every machine.
    omp_set_num_threads(1);
    Quantiser q;
    if (!q.attr) return {};
    liq_set_speed(q.attr, 1);
    liq_set_quality(q.attr, minimumQuality, 100);
    // The library reads the pixels in place, so image has to outlive q.input; the final 0 selects
    // its default gamma.
    q.input = liq_image_create_rgba(q.attr, image.pixels.data(), image.width, image.height, 0);
    if (!q.input || liq_image_quantize(q.input, q.attr, &q.result) != LIQ_OK) return {};
    liq_set_dithering_level(q.result, 0);
    std::vector<uint8_t> indices(size_t(image.width) * size_t(image.height));
    if (liq_write_remapped_image(q.result, q.input, indices.data(), indices.size()) != LIQ_OK) return {};
    // Remapping may fall short of the palette's own promise.
    if (liq_get_remapping_quality(q.result) < minimumQuality) return {};
    // Taken after remapping, which may still adjust the colours. It belongs to q.result, so q must
    // live until encode returns.
    const liq_palette* palette = liq_get_palette(q.result);
    return encode(
        image, PNG_COLOR_TYPE_PALETTE, [&](int y) { return &indices[size_t(y) * size_t(image.width)]; }, palette);
}

bool shrinkPngs(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).generic_string();
        if (entry.is_regular_file() && entry.path().extension() == ".png" && !keepsFullColour(name))
            files.push_back(entry.path());
    }
    // The list is complete before a file is rewritten, and sorted because directory order is
    // unspecified.
    std::sort(files.begin(), files.end());
    bool ok = true;
    for (const fs::path& file : files) {
        const Image image = readImage(file.string());
        if (image.empty()) {
            fprintf(stderr, "%s: cannot read to encode smaller\n", file.c_str());
            // One unreadable file makes the result false but does not stop the rest.
            ok = false;
            continue;
        }
        const std::vector<uint8_t> palette = palettePng(image);
        // A palette version of equal size is no gain, so the file then keeps its present bytes.
        if (palette.empty() || palette.size() >= fs::file_size(file)) continue;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(palette.data()), std::streamsize(palette.size()));
        if (!out) {
            fprintf(stderr, "%s: cannot write\n", file.c_str());
            ok = false;
        }
    }
    return ok;
}
