#pragma once

#include <cstdint>

// An integer size. Never normalised: a width or height may be zero or negative.
struct QSize {
    int32_t width = 0;
    int32_t height = 0;

    QSize() = default;
    QSize(int32_t w, int32_t h) : width(w), height(h) {}

    bool operator==(const QSize&) const = default;
};
