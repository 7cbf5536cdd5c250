#pragma once

#include "framework/geometry/QMatrix.h"
#include "framework/graphics/Color.h"

// One entry of the painter's state stack.
struct QPainterParameters {
    QPainterParameters() = default;
    explicit QPainterParameters(const QPainterParameters& p) { set(p); }
    QPainterParameters& operator=(const QPainterParameters&) = delete;

    // A copy always has its matrix in use, whatever p's own flag says: after
    // save() the saved transform is what later matrices compose with.
    void set(const QPainterParameters& p) {
        Matrix.set(p.Matrix);
        color = p.color;
        matrixUsed = true;
    }

    QMatrix Matrix;
    bool matrixUsed = false;
    Color color = Color::white();
};
