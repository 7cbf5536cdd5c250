/*
 * Measures how far two glyphs can close up by comparing their empty columns row by row, and
 * remembers the result for each following character.
 */
#include "framework/graphics/QCBitmapFontChar.h"

#include <algorithm>

QCBitmapFontChar::QCBitmapFontChar(char32_t ch, QRectF r, std::vector<int> kernLeft, std::vector<int> kernRight)
    : c(ch), rect(r), mKernLeft(std::move(kernLeft)), mKernRight(std::move(kernRight)) {}

namespace {

int entry(const std::vector<int>& kerns, int y) {
    return y >= 0 && static_cast<size_t>(y) < kerns.size() ? kerns[static_cast<size_t>(y)] : 0;
}

}  // namespace

int QCBitmapFontChar::getKernLeft(int y) const { return entry(mKernLeft, y); }
int QCBitmapFontChar::getKernRight(int y) const { return entry(mKernRight, y); }

float QCBitmapFontChar::getKern(const QCBitmapFontChar& other) {
    if (auto cached = mKernings.find(other.c); cached != mKernings.end()) return cached->second;
    // The sum of the widths is only a ceiling that the first narrower row replaces. With height 20
    // the slack is 2, so rows with gaps of 5 and 3 columns give 3 and 1, and the kern is 1.
    float kern = width() + other.width();
    const float slack = height() / 10;
    for (int i = 0; static_cast<float>(i) < height(); ++i) {
        const float gap = std::max(static_cast<float>(getKernRight(i) + other.getKernLeft(i)) - slack, 0.0f);
        kern = std::min(kern, gap);
    }
    mKernings[other.c] = kern;
    return kern;
}
