#pragma once

#include <algorithm>
#include <cstdint>

#include "framework/geometry/QPoint.h"
#include "framework/geometry/QSize.h"

// An integer rectangle: top-left corner and size. It holds its left and top
// edges but not its right and bottom ones, so rectangles laid side by side
// never share a pixel. Never normalised: w or h may be zero or negative.
struct QRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;

    QRect() = default;
    QRect(int32_t px, int32_t py, int32_t pw, int32_t ph) : x(px), y(py), w(pw), h(ph) {}
    QRect(QPoint p, QSize s) : QRect(p.x, p.y, s.width, s.height) {}

    void set(int32_t px, int32_t py, int32_t pw, int32_t ph) {
        x = px;
        y = py;
        w = pw;
        h = ph;
    }

    QSize size() const { return QSize(w, h); }

    // Integer halves truncate toward zero, for negative sizes too.
    QPoint center() const { return QPoint(x + w / 2, y + h / 2); }

    // An empty rectangle is not skipped: its corner still stretches the union.
    QRect united(QRect r) const {
        const int32_t left = std::min(x, r.x);
        const int32_t top = std::min(y, r.y);
        const int32_t right = std::max(x + w, r.x + r.w);
        const int32_t bottom = std::max(y + h, r.y + r.h);
        return QRect(left, top, right - left, bottom - top);
    }

    bool inside(int32_t px, int32_t py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    bool inside(QPoint p) const { return inside(p.x, p.y); }

    bool operator==(const QRect&) const = default;
};
