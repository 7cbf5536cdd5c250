#pragma once

// A float size. Never normalised.
struct QSizeF {
    float width = 0;
    float height = 0;

    QSizeF() = default;
    QSizeF(float w, float h) : width(w), height(h) {}

    bool operator==(const QSizeF&) const = default;
};
