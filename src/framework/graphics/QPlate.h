#pragma once

#include "framework/geometry/QRectF.h"
#include "framework/graphics/Color.h"

class QBitmap;
class QPainter;

// A rounded plate behind text, a bar or its filling: the image's left and
// right halves are the plate's ends, drawn at the plate's height, and one
// column of its middle stretches between them, so a pill keeps round ends
// at any width. The plate is the image tinted with `color`.
void drawPlate(QPainter& painter, const QBitmap* plate, const QRectF& r, Color color);
