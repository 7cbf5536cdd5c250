#pragma once

#include <cstdint>
#include <vector>

#include "Image.h"

// JPEG for the painted backdrops: baseline (every decoder reads it), Huffman
// tables made for the picture, and the lowest quality of a short ladder
// whose decoded pixels stay within JPEG_PSNR decibels of the painting (the
// peak signal to noise ratio over the colour channels). The same pixels
// always give the same bytes.
constexpr double JPEG_PSNR = 40.0;

std::vector<uint8_t> jpegAt(const Image& image, int quality);
// The chosen encoding; empty when the picture cannot be encoded.
std::vector<uint8_t> smallJpeg(const Image& image, double minimumPsnr = JPEG_PSNR);
// Peak signal to noise ratio of the colour channels of b against a, in
// decibels (a large number for identical pictures).
double colourPsnr(const Image& a, const Image& b);
