#pragma once

#include "framework/geometry/QMatrix.h"
#include "platform/host.h"

// The screen painter. The shell hands it the screen matrix every frame; the
// bitmap drawing operations build on the drawing layer it wraps.
class QPainter {
public:
    explicit QPainter(platform::DrawingLayer* drawing) : m_drawing(drawing) {}

    void setScreenMatrix(const QMatrix& matrix) { m_screenMatrix.set(matrix); }
    const QMatrix& screenMatrix() const { return m_screenMatrix; }

    // Clears colour and depth of the whole target.
    void clear(float red, float green, float blue, float alpha);
    platform::DrawingLayer* drawingLayer() const { return m_drawing; }

private:
    platform::DrawingLayer* m_drawing;
    QMatrix m_screenMatrix;
};
