/*
 * PrintTo overloads that GoogleTest finds by argument-dependent lookup when a failed EXPECT or
 * testing::PrintToString has to show a point or rectangle. Each one writes text that reads like a
 * constructor call. They are inline so that several test sources of one program can include them.
 */
#pragma once

// Readable failure messages for the geometry value types.
#include <ostream>

#include "framework/geometry/PointF3.h"
#include "framework/geometry/QPoint.h"
#include "framework/geometry/QPointF.h"
#include "framework/geometry/QRect.h"
#include "framework/geometry/QRectF.h"

inline void PrintTo(const QPoint& p, std::ostream* os) { *os << "QPoint(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const QPointF& p, std::ostream* os) { *os << "QPointF(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << "QRect(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}
inline void PrintTo(const QRectF& r, std::ostream* os) {
    *os << "QRectF(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}
inline void PrintTo(const PointF3& p, std::ostream* os) {
    *os << "PointF3(" << p.x << ", " << p.y << ", " << p.z << ")";
}
