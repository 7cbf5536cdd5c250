#include "framework/geometry/QMatrix.h"

#include <cmath>

#include "framework/geometry/QMath.h"

void QMatrix::rotate(float degrees) {
    const float theta = degrees * QMath::DEG2RAD;
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    platform::Matrix4x4 r;
    r.at(0, 0) = c;
    r.at(0, 1) = -s;
    r.at(1, 0) = s;
    r.at(1, 1) = c;
    mul(r);
}

void QMatrix::translate(float x, float y) {
    matrix.at(0, 3) += x;
    matrix.at(1, 3) += y;
}

void QMatrix::scale(float w, float h) {
    for (int column = 0; column < 4; ++column) {
        matrix.at(0, column) *= w;
        matrix.at(1, column) *= h;
    }
}

void QMatrix::skew(float x, float y) {
    platform::Matrix4x4 k;
    k.at(0, 1) = x;
    k.at(1, 0) = y;
    mul(k);
}

void QMatrix::multiply(const QMatrix& m) { mul(m.matrix); }

void QMatrix::mul(const platform::Matrix4x4& factor) {
    // Both copies matter: m may be this very matrix (a.multiply(a)).
    const platform::Matrix4x4 m = factor;
    const platform::Matrix4x4 a = matrix;
    // Only the six affine entries of m take part and only those of self
    // change. The a30/a31 terms vanish for any affine self; they stay so that
    // a self built from a full 4x4 matrix is multiplied the same way.
    matrix.at(0, 0) = m.at(0, 0) * a.at(0, 0) + m.at(0, 1) * a.at(1, 0) + m.at(0, 3) * a.at(3, 0);
    matrix.at(0, 1) = m.at(0, 0) * a.at(0, 1) + m.at(0, 1) * a.at(1, 1) + m.at(0, 3) * a.at(3, 1);
    matrix.at(1, 0) = m.at(1, 0) * a.at(0, 0) + m.at(1, 1) * a.at(1, 0) + m.at(1, 3) * a.at(3, 0);
    matrix.at(1, 1) = m.at(1, 0) * a.at(0, 1) + m.at(1, 1) * a.at(1, 1) + m.at(1, 3) * a.at(3, 1);
    matrix.at(0, 3) = m.at(0, 0) * a.at(0, 3) + m.at(0, 1) * a.at(1, 3) + m.at(0, 3);
    matrix.at(1, 3) = m.at(1, 0) * a.at(0, 3) + m.at(1, 1) * a.at(1, 3) + m.at(1, 3);
}

QPointF QMatrix::map(QPointF p) const {
    return QPointF(matrix.at(0, 0) * p.x + matrix.at(0, 1) * p.y + matrix.at(0, 3),
                   matrix.at(1, 0) * p.x + matrix.at(1, 1) * p.y + matrix.at(1, 3));
}
