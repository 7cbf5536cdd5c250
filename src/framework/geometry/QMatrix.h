#pragma once

#include "framework/geometry/QPointF.h"
#include "platform/host.h"

// A mutable 2-D affine transform kept in the host's 4x4 matrix, so the painter
// can hand it to the drawing layer whole. Points are column vectors (p' = M p).
//
// Every operation applies after what the matrix already holds (self = T x self):
// a point is first moved by the old transform, then by the one just added. To
// put T before an existing matrix M instead, build T and call T.multiply(M).
//
// Only the six affine entries (m00 m01 m03, m10 m11 m13) ever change, except
// that scale() also scales m02 and m12; the rest keep whatever the matrix was
// built with, so z and w pass through untouched.
class QMatrix {
public:
    QMatrix() = default;
    explicit QMatrix(const platform::Matrix4x4& m) : matrix(m) {}
    QMatrix(const QMatrix&) = default;
    // A null matrix stands for "no transform yet".
    explicit QMatrix(const QMatrix* m) : matrix(m ? m->matrix : platform::Matrix4x4{}) {}
    QMatrix& operator=(const QMatrix&) = default;

    QMatrix copy() const { return *this; }
    void set(const QMatrix& m) { matrix = m.matrix; }
    void reset() { matrix = platform::Matrix4x4{}; }

    // Degrees; with y downward on screen a positive angle turns clockwise.
    void rotate(float degrees);
    void translate(float x, float y);
    void scale(float w, float h);
    void skew(float x, float y);
    // self = m x self.
    void multiply(const QMatrix& m);
    void mul(const platform::Matrix4x4& m);

    QPointF map(QPointF p) const;

    platform::Matrix4x4 matrix;
};
