/*
 * Encodes pictures as JPEG in memory and picks the quality by trial: smallJpeg encodes at each
 * step from 60 up, decodes the result and measures it against the original with colourPsnr. The
 * first to reach the minimum is returned; 90 is the last resort and is returned unmeasured.
 */
#include "SmallJpeg.h"

#include <cmath>
#include <cstdio>

#include <jpeglib.h>

std::vector<uint8_t> jpegAt(const Image& image, int quality) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, the library allocates one and may replace it as it grows, so pointer
    // and size are read only after jpeg_finish_compress.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(image.width);
    info.image_height = JDIMENSION(image.height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.optimize_coding = TRUE;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.at(0, int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    free(buffer);
    return bytes;
}

double colourPsnr(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height) return 0;
    double squares = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        if (i % 4 == 3) continue;
        const double d = double(a.pixels[i]) - double(b.pixels[i]);
        squares += d * d;
    }
    const double mean = squares / (double(a.pixels.size()) * 3 / 4);
    // A mean squared error of 6.5025 gives 65025 / 6.5025 = 10000, which is 40 dB; identical
    // pictures would divide by zero and get 99 instead.
    return mean > 0 ? 10 * std::log10(255.0 * 255.0 / mean) : 99;
}

std::vector<uint8_t> smallJpeg(const Image& image, double minimumPsnr) {
    // Lowest first: the first that keeps the look is taken.
    for (int quality : {60, 65, 70, 75, 80, 85}) {
        std::vector<uint8_t> bytes = jpegAt(image, quality);
        if (colourPsnr(image, decodeImage(bytes)) >= minimumPsnr) return bytes;
    }
    return jpegAt(image, 90);
}
