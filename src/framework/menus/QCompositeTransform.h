/*
 * Lets a menu, which holds a single transform, run several: each entry gets the same rectangle and
 * position. Order matters where entries set the same painter state, and entries must not be null
 * because they are called unchecked.
 */
#pragma once

#include <memory>
#include <vector>

#include "framework/menus/QTransform.h"

// Several transforms applied in list order, both before and after drawing.
class QCompositeTransform : public QTransform {
public:
    void preProcess(QPainter& painter, const QRect& rect, float transformPosition) override {
        for (auto& t : transforms) t->preProcess(painter, rect, transformPosition);
    }
    void postProcess(QPainter& painter, const QRect& rect, float transformPosition) override {
        for (auto& t : transforms) t->postProcess(painter, rect, transformPosition);
    }

    QCompositeTransform& add(std::shared_ptr<QTransform> transform) {
        transforms.push_back(std::move(transform));
        return *this;
    }

    std::vector<std::shared_ptr<QTransform>> transforms;
};
