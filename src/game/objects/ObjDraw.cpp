#include <algorithm>
#include <cmath>

#include "framework/geometry/QMatrix.h"
#include "framework/graphics/QPainter.h"
#include "game/models/AirplaneModel.h"
#include "game/objects/AirplaneObj.h"
#include "game/objects/Obj.h"
#include "game/objects/ShooterObj.h"

// How objects paint themselves at their screen position; the scene has
// already put their rotation, mirroring, scale and opacity on the painter.

void Obj::draw(QPainter& painter, float x, float y) {
    const ObjImage* image = m_model->getImage(m_imageIndex, false);
    if (!image) return;
    float top = y - (static_cast<float>(image->height) - m_model->baseHeight);
    if (isDead()) {
        const ObjImage* destroyed = m_model->getImage(m_imageIndex, true);
        if (!destroyed) return;
        // The wreck keeps the bottom edge of the intact image.
        top += static_cast<float>(image->height - destroyed->height);
        image = destroyed;
    }
    if (!image->bitmap) return;
    painter.drawPixmap(QRectF(x - static_cast<float>(image->width) / 2, top, static_cast<float>(image->width),
                              static_cast<float>(image->height)),
                       image->bitmap);
}

void ShooterObj::draw(QPainter& painter, float x, float y) { Obj::draw(painter, x, y); }

namespace {

// The wings share one scratch matrix: drawing is never re-entrant.
QMatrix& wingMatrix() {
    static QMatrix matrix;
    return matrix;
}

void drawHalf(QPainter& painter, const ObjImage& wing, bool lower, const QRectF& r) {
    const float half = static_cast<float>(wing.height / 2);
    painter.drawPixmap(r, wing.bitmap, QRectF(0, lower ? half : 0, static_cast<float>(wing.width), half));
}

}  // namespace

void AirplaneObj::draw(QPainter& painter, float x, float y) {
    const bool dead = isDead();
    const ObjImage* body = m_model->getImage(0, dead);
    if (!body || !body->bitmap) return;
    const auto& model = static_cast<const AirplaneModel&>(*m_model);
    const float c = std::fabs(m_direction), d = 1 - c;
    const float bw = static_cast<float>(body->width), bh = static_cast<float>(body->height);
    const float w = c * bw;
    const float r0 = 0.6f * speed.z;
    const float r = m_direction > 0 ? std::max(r0, r0 + d) : std::min(r0, r0 - d);

    QMatrix& wings = wingMatrix();
    wings.reset();
    wings.translate(-x, -y);
    wings.skew(1.5f * ((m_direction >= 0) == (m_targetDirection >= 0) ? d : -d), 0);
    wings.translate(x, y);
    wings.multiply(painter.matrix());

    const ObjImage* wing = m_model->getImage(r > 0 ? 4 : 5, dead);
    const float f = wing ? (0.6f + 0.4f * c) * std::clamp(r, -1.0f, 1.0f) * static_cast<float>(wing->height) * 0.7f : 0;
    const float wingY = y + 0.5f * bh * model.wingsY;
    if (wing && wing->bitmap && f != 0) {
        painter.save();
        painter.setMatrix(nullptr);
        painter.setMatrix(wings);
        drawHalf(painter, *wing, f < 0,
                 QRectF(x - 0.5f * c * static_cast<float>(wing->width), wingY - std::max(f, 0.0f),
                        c * static_cast<float>(wing->width), std::fabs(f)));
        painter.restore();
    }
    const ObjImage* tyres = m_model->getImage(3, dead);
    if (m_tyresDown > 0 && tyres && tyres->bitmap) {
        painter.drawPixmap(QRectF(x - 0.5f * w, y + 0.5f * bh, c * static_cast<float>(tyres->width),
                                  m_tyresDown * static_cast<float>(tyres->height)),
                           tyres->bitmap);
    }
    if (c == 1) {
        painter.drawPixmap(
            QRectF(x - static_cast<float>(body->width / 2), y - static_cast<float>(body->height / 2), bw, bh),
            body->bitmap);
    } else {
        painter.drawPixmap(QRectF(x - 0.5f * w, y - static_cast<float>(body->height / 2), w, bh), body->bitmap);
    }
    if (wing && wing->bitmap && f != 0) {
        painter.save();
        painter.setMatrix(nullptr);
        painter.setMatrix(wings);
        drawHalf(painter, *wing, f > 0,
                 QRectF(x - 0.5f * w, wingY + std::min(f, 0.0f), c * static_cast<float>(wing->width), std::fabs(f)));
        painter.restore();
    }
    const ObjImage* front = m_model->getImage(1, dead);
    if (front && front->bitmap && d > 0) {
        const float fw = static_cast<float>(front->width);
        painter.drawPixmap(QRectF((0.9f * w - d * fw) * 0.5f + x, y - static_cast<float>(front->height / 2), d * fw,
                                  static_cast<float>(front->height)),
                           front->bitmap);
    }
    const bool highThrust = m_acc > 0.05f;
    const ObjImage* propeller = m_model->getImage(highThrust ? 6 : 2, dead);
    if (propeller && propeller->bitmap) {
        const float ph = static_cast<float>(propeller->height);
        const float h =
            highThrust ? ph * (0.8f + 0.2f * std::sin(m_propelCount)) : ph * (0.6f + 0.5f * std::sin(m_propelCount));
        const float pw = static_cast<float>(propeller->width);
        painter.drawPixmap(
            QRectF((w * model.propelX - c * pw) * 0.5f + x, model.propelY * bh + y - 0.5f * h, c * pw, h),
            propeller->bitmap);
    }
}
