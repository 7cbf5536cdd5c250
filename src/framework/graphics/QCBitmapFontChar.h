#pragma once

#include <unordered_map>
#include <vector>

#include "framework/geometry/QRectF.h"

// One glyph of a bitmap font: where it lies in the font image and, row by
// row, how many empty columns it has at its left and right ends.
class QCBitmapFontChar {
public:
    QCBitmapFontChar(char32_t c, QRectF rect, std::vector<int> kernLeft, std::vector<int> kernRight);

    float width() const { return rect.w; }
    float height() const { return rect.h; }
    // 0 for a row outside the glyph.
    int getKernLeft(int y) const;
    int getKernRight(int y) const;
    // How far `other`, following this glyph, may move towards it: the
    // narrowest gap between the two over all rows, less a tenth of the glyph
    // height, never negative. Cached per pair.
    float getKern(const QCBitmapFontChar& other);

    char32_t c;
    QRectF rect;
    std::vector<int> mKernLeft;
    std::vector<int> mKernRight;
    std::unordered_map<char32_t, float> mKernings;
};
