/*
 * Checks how transforms change a painter for a progress value p from 0 to 1. Each edits the
 * painter's state in preProcess, given the item's rectangle; the tests then read back the opacity
 * or map a point through the matrix. Zoom and pan have their full effect at 0 and are gone at 1,
 * while rotation runs the other way.
 */
#include <gtest/gtest.h>

#include "framework/graphics/QPainter.h"
#include "framework/menus/MenuFixture.h"
#include "framework/menus/QCompositeTransform.h"
#include "framework/menus/QFadeTransform.h"
#include "framework/menus/QMatrixTransform.h"

namespace {

class QTransformTest : public MenuFixture {
protected:
    // Where the painter's matrix puts (x, y) after the transform at p.
    QPointF mapped(QTransform& t, float p, QPointF point) {
        QPainter painter;
        painter.save();
        t.preProcess(painter, rect, p);
        // Read before restore, which would bring back the matrix from before the transform.
        const QPointF out = painter.matrix().map(point);
        painter.restore();
        return out;
    }

    QRect rect{100, 50, 200, 100};  // centre (200, 100)
};

TEST_F(QTransformTest, FadeReplacesTheOpacity) {
    QFadeTransform fade;
    for (float p : {0.0f, 0.25f, 1.0f}) {
        QPainter painter;
        painter.setOpacity(0.5f);
        fade.preProcess(painter, rect, p);
        // Starting from 0.5, p = 0.25 must give 0.25; multiplying would give 0.125.
        EXPECT_FLOAT_EQ(painter.opacity(), p);
    }
}

TEST_F(QTransformTest, MatrixTransformAtBothEnds) {
    struct Case {
        const char* name;
        QMatrixTransform transform;
        float p;
        QPointF from, to;
    };
    QMatrixTransform zoom2;
    // The factor is 2 at p = 0 and 1 at p = 1. Halfway it is 1.5, so (300, 150), which is 100 and
    // 50 from the centre, lands at (350, 175).
    zoom2.setZoom(2);
    QMatrixTransform pan;
    // Pan is in units of the rectangle's size: 1 * 200 and -0.5 * 100 move (100, 50) to (300, 0).
    pan.setPan(1, -0.5f);
    QMatrixTransform turn;
    turn.setRotate(90);
    QMatrixTransform cornerZoom;
    cornerZoom.setZoom(3).setOrigin(0, 0);
    const Case cases[] = {
        {"zoom 2 at 0 doubles about the centre", zoom2, 0, {300, 150}, {400, 200}},
        {"zoom 2 at 1 is unchanged", zoom2, 1, {300, 150}, {300, 150}},
        {"zoom 2 halfway", zoom2, 0.5f, {300, 150}, {350, 175}},
        {"pan at 0 shifts by the whole pan", pan, 0, {100, 50}, {300, 0}},
        {"pan at 1 is gone", pan, 1, {100, 50}, {100, 50}},
        {"rotation applies fully at 1", turn, 1, {300, 100}, {200, 200}},
        {"rotation is gone at 0", turn, 0, {300, 100}, {300, 100}},
        {"origin at the top left corner", cornerZoom, 0, {101, 51}, {103, 53}},
    };
    // Copied, not taken by const reference, because mapped needs a transform it may modify.
    for (Case c : cases) {
        const QPointF out = mapped(c.transform, c.p, c.from);
        EXPECT_NEAR(out.x, c.to.x, 1e-3f) << c.name;
        EXPECT_NEAR(out.y, c.to.y, 1e-3f) << c.name;
    }
}

TEST_F(QTransformTest, MatrixTransformActsBeforeWhatThePainterHolds) {
    QMatrixTransform zoom2;
    zoom2.setZoom(2);
    QPainter painter;
    QMatrix shift;
    shift.translate(1000, 0);
    painter.setMatrix(shift);
    zoom2.preProcess(painter, rect, 0);
    const QPointF out = painter.matrix().map(QPointF(300, 150));
    // Zooming first gives 400, then the shift adds 1000. The other order would shift to 1300, then
    // double its distance from the centre at 200 and give 2400.
    EXPECT_NEAR(out.x, 1400, 1e-3f);
    EXPECT_NEAR(out.y, 200, 1e-3f);
}

TEST_F(QTransformTest, CompositeAppliesItsMembersInOrder) {
    auto fade = std::make_shared<QFadeTransform>();
    auto zoom = std::make_shared<QMatrixTransform>();
    zoom->setZoom(2);
    QCompositeTransform both;
    both.add(fade).add(zoom);
    QPainter painter;
    both.preProcess(painter, rect, 0);
    EXPECT_FLOAT_EQ(painter.opacity(), 0);
    EXPECT_NEAR(painter.matrix().map(QPointF(300, 150)).x, 400, 1e-3f);
}

}  // namespace
