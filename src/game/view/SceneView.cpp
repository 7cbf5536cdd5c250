#include <algorithm>
#include <cmath>
#include <string>

#include "framework/graphics/QBitmapFont.h"
#include "framework/graphics/QPainter.h"
#include "game/models/Model.h"
#include "game/objects/AirplaneObj.h"
#include "game/view/ViewGeometry.h"
#include "game/world/Config.h"
#include "game/world/Skyfray.h"

// The mission view's scene: sky and its reflection, the parallax strips, the
// ground row, and the objects by depth with their shadows and reflections,
// all under one zoom and tilt that follow the player.

namespace {

// Objects that reach below the ground line are cut there; the others draw
// whole.
void clipOrNot(QPainter& painter, bool clip, const QRect& rect) {
    if (clip) {
        painter.setClipping(rect);
    } else {
        painter.clearClipping();
    }
}

bool contains(const SkyfrayEngine::ObjSet* set, Obj* obj) { return set && set->count(obj) != 0; }

// A mirror about the horizontal line y.
void mirrorAbout(QMatrix& m, float y) {
    m.reset();
    m.translate(0, -y);
    m.scale(1, -1);
    m.translate(0, y);
}

}  // namespace

void Skyfray::rotateAndScale(QMatrix& t, float angle, float x, float y, float direction, float scaleX, float scaleY) {
    t.reset();
    t.translate(-x, -y);
    t.scale(direction == 1 ? scaleX : direction * scaleX, scaleY);
    t.rotate(angle * direction * RAD2DEG);
    t.translate(x, y);
}

void Skyfray::draw(QPainter& painter) {
    m_drawnObjs = 0;
    // Whatever the zoomed-out sky leaves uncovered shows its colour.
    const Color sky = m_sky ? m_sky->getColor() : Color(0.45f, 0.70f, 0.86f, 1);
    painter.clear(sky.r, sky.g, sky.b, 1);
    if (m_player && m_sky) {
        drawScene(painter);
        drawLevel(painter);
        painter.setOpacity(0.5f);
        drawMap(painter);
        painter.setOpacity(1);
        drawFuel(painter);
        drawStars(painter);
        drawControls(painter);
    }
    if (Config::mode() == Config::Mode::Test) drawStatusLine(painter);
    // The menus and the notes draw here once they are on the screen.
}

void Skyfray::drawStatusLine(QPainter& painter) {
    if (!tinyTextFont) return;
    const platform::DrawingLayer* drawing = painter.drawingLayer();
    const std::string line = std::to_string(m_objs.size()) + " objs, " + std::to_string(m_drawnObjs) + " drawn, " +
                             std::to_string(drawing ? drawing->drawCallCount() : 0) + " calls";
    painter.save();
    painter.clearClipping();
    tinyTextFont->draw(painter, TEXT_COLOR, 4 * m_scale, static_cast<float>(m_size.height) - 4 * m_scale, line,
                       QPainter::QAlign::Left);
    painter.restore();
}

void Skyfray::drawScene(QPainter& painter) {
    const float W = static_cast<float>(m_size.width), H = static_cast<float>(m_size.height);
    const float s = m_scale;
    const PointF3 p = m_player->pos();
    painter.save();
    const float theta = m_angle * 0.5f;
    const float z = ViewGeometry::zoom(H, s, p.y);
    m_zoom = z;
    m_screenDistance = m_screenWidth / z / std::max(std::cos(theta), 0.5f);
    const float o = static_cast<float>(ViewGeometry::shakeOffset(m_shakeTicks, m_shakeLength, m_tickCount, H));
    const float cy = ViewGeometry::horizon(H, z) + o;
    const float X = m_x + o;
    const float cx = W * 0.5f;

    painter.save();
    rotateAndScale(m_skyMatrix, theta, cx, cy, 1, 0.2f * z + 0.8f, 0.2f * z + 0.8f);
    painter.setMatrix(m_skyMatrix);
    m_sky->draw(painter, W, m_x, cy, false);
    painter.restore();

    painter.save();
    painter.setColor(m_color);
    rotateAndScale(m_groundMatrix, theta, 0, 0, 1, z, z);
    m_nearBlocks.drawSurface(painter, -m_nearBlocks.x(), cy, z, 0, 0, true, m_groundMatrix.matrix);

    painter.save();
    mirrorAbout(m_mirrorSkyMatrix, cy);
    painter.setMatrix(nullptr);
    m_mirrorSkyMatrix.multiply(m_skyMatrix);
    painter.setMatrix(m_mirrorSkyMatrix);
    m_sky->draw(painter, W, m_x, cy, true);
    painter.restore();

    if (m_farBlocks.pixmapCount() > 0) {
        painter.save();
        rotateAndScale(m_groundMatrix, theta, cx, cy, 1, 0.5f * z + 0.5f, 0.5f * z + 0.5f);
        painter.setMatrix(m_groundMatrix);
        const float h0 = static_cast<float>(m_farBlocks.pixmapAt(0)->height());
        m_farBlocks.drawStrip(painter, -m_farBlocks.x(), cy, z, h0, 0, true);
        painter.restore();
    }

    rotateAndScale(m_groundMatrix, theta, cx, cy, 1, z, z);
    painter.setMatrix(m_groundMatrix);
    const float G = ViewGeometry::groundBaseline(cy, s);
    groundBlocks()->drawStrip(painter, -X, G, z, 0, REFLECTION_ALPHA, false);
    painter.restore();

    rotateAndScale(m_screenMatrix, theta, cx, cy, 1, z, z);
    drawObjs(painter, X, ViewGeometry::waterLine(cy, s), cx, cy);
    painter.restore();
}

bool Skyfray::isOnScreen(Obj* obj) {
    const float d = obj->pos().x - m_x - m_screenWidth * 0.5f;
    const float reach = m_screenDistance + obj->scaleX() * static_cast<float>(obj->model()->width());
    return -reach < d && d < reach;
}

void Skyfray::drawObjs(QPainter& painter, float x, float y, float centerX, float horizonY) {
    const int Y = static_cast<int>(y);
    m_clipRect = QRect(-10000, -10000, 20000, Y + 10000);
    m_mirrorClipRect = QRect(-10000, Y, 20000, 10000);
    const float s = m_scale;
    for (Obj* o : m_objs) {
        if (!isOnScreen(o)) continue;
        const Model& model = *o->model();
        const PointF3 q = o->pos();
        painter.save();
        // Deeper objects shrink, nearer ones grow and pass by faster.
        const float c = ViewGeometry::depthScale(q.z);
        const float sx = ViewGeometry::parallaxX(q.x - x, q.z, centerX);
        m_modifiers.alpha = 1;
        m_modifiers.scaleX = c;
        m_modifiers.scaleY = c;
        o->drawModifiers(m_modifiers);
        painter.setOpacity(m_modifiers.alpha);

        const float w = static_cast<float>(model.width()), h = static_cast<float>(model.height());
        if (o->hasShadow() && m_shadow) {
            painter.save();
            painter.setMatrix(m_screenMatrix);
            painter.clearClipping();
            // On the ground, but never lower than just above the water.
            const float g = std::min(-10 * s, groundHeight(static_cast<float>(static_cast<int>(q.x))));
            painter.drawPixmap(QRectF(sx - w * 0.5f, y - h * 0.5f + g, w, h), m_shadow);
            painter.restore();
        }

        const float sy = (q.y + y - horizonY) * c + horizonY;
        const float f = (y - horizonY) * c + horizonY - model.baseHeight;
        m_clipRect.h = static_cast<int>(f + 10000);
        const bool clip = !model.type(Model::ModelTypeNoClipping) && sy + model.scale * m_modifiers.scaleX * h > f;

        const float angle = o->angle();
        const float direction = o->direction();
        const bool simple = m_modifiers.scaleX == 1 && m_modifiers.scaleY == 1 && angle == 0 && direction == 1;
        if (simple) {
            painter.setMatrix(m_screenMatrix);
            clipOrNot(painter, clip, m_clipRect);
        } else {
            rotateAndScale(m_objMatrix, -angle, sx, sy, direction > 0 ? 1 : -1, m_modifiers.scaleX, m_modifiers.scaleY);
            m_objMatrix.multiply(m_screenMatrix);
            // The clip rectangle is always placed under the screen matrix.
            if (clip) {
                painter.setMatrix(nullptr);
                painter.setMatrix(m_screenMatrix);
                painter.setClipping(m_clipRect);
            } else {
                painter.clearClipping();
            }
            painter.setMatrix(nullptr);
            painter.setMatrix(m_objMatrix);
        }
        // setColor multiplies alpha into the opacity: tinted objects fade as alpha squared.
        if (!model.type(Model::ModelTypeNoColor))
            painter.setColor(Color(m_color.r, m_color.g, m_color.b, m_modifiers.alpha));
        o->draw(painter, sx, sy);
        m_drawnObjs += 1;

        if (!o->parent()) {
            const bool optional = getTargetOptionalGroup(o) >= 0;
            if (contains(m_destroyObjs, o)) {
                drawCircle(painter, o, sx, sy, m_targetCircles[0], optional);
            } else if (contains(m_protectObjs, o)) {
                drawCircle(painter, o, sx, sy, m_targetCircles[1], optional);
            }
        }

        if (model.type(Model::ModelTypeReflecting)) {
            painter.save();
            mirrorAbout(m_mirrorMatrix, f);
            painter.setOpacity(REFLECTION_ALPHA);
            m_mirrorClipRect.y = static_cast<int>(f);
            painter.setMatrix(nullptr);
            if (simple) {
                painter.setMatrix(m_screenMatrix);
                clipOrNot(painter, clip, m_mirrorClipRect);
                painter.setMatrix(nullptr);
                painter.setMatrix(m_mirrorMatrix);
                painter.setMatrix(m_screenMatrix);
            } else {
                rotateAndScale(m_objMatrix, -angle, sx, sy, direction > 0 ? 1 : -1, m_modifiers.scaleX,
                               m_modifiers.scaleY);
                m_objMatrix.multiply(m_mirrorMatrix);
                painter.setMatrix(m_screenMatrix);
                clipOrNot(painter, clip, m_mirrorClipRect);
                painter.setMatrix(nullptr);
                m_objMatrix.multiply(m_screenMatrix);
                painter.setMatrix(m_objMatrix);
            }
            o->draw(painter, sx, sy);
            painter.restore();
        }
        painter.restore();
    }
    painter.clearClipping();
}
