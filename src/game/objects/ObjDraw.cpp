/*
 * Paints objects at a screen position the caller has worked out. The plain version places one
 * image by its bottom edge, while an aircraft is assembled from several images, painted back to
 * front: far wing half, wheels, body, near wing half, front view, propeller. The size of
 * m_direction drives the turning effect, since every width shrinks with it while the front view
 * widens. The sheared wing matrix is prepared once per draw and must be ready before either wing
 * half is painted.
 */
#include <algorithm>
#include <cmath>

#include "framework/geometry/QRectF.h"
#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QPainter.h"
#include "game/models/AirplaneModel.h"
#include "game/objects/AirplaneObj.h"
#include "game/objects/Obj.h"
#include "game/objects/ShooterObj.h"

namespace {

const QBitmap* bitmapOf(const ObjImage* image) { return image ? image->bitmap.get() : nullptr; }

float fw(int v) { return static_cast<float>(v); }

}  // namespace

void Obj::draw(QPainter& painter, float x, float y) {
    const ObjImage* image = m_model->getImage(m_imageIndex, false);
    const ObjImage* drawn = image;
    float shift = 0;
    // A dead object without a destroyed image is not drawn at all. With a live height of 40 and a
    // destroyed height of 25, the shift is 15, which brings both bottoms to the same line.
    if (isDead()) {
        drawn = m_model->getImage(m_imageIndex, true);
        if (!drawn) return;
        // A destroyed image shares the bottom edge of the live one.
        if (image) shift = fw(image->height - drawn->height);
    }
    const QBitmap* bitmap = bitmapOf(drawn);
    if (!bitmap) return;
    // The live height is the reference even for a wreck; the drawn one stands in only when there
    // is no live image.
    const float height = fw(image ? image->height : drawn->height);
    // Centred on the position, with the bottom edge baseHeight below it: the
    // ground contact point of the physics.
    painter.drawPixmap(x - fw(drawn->width) / 2, y - (height - m_model->baseHeight) + shift, bitmap);
}

void ShooterObj::draw(QPainter& painter, float x, float y) { Obj::draw(painter, x, y); }

void AirplaneObj::draw(QPainter& painter, float x, float y) {
    const bool dead = isDead();
    // Parts are looked up by index in the live or the destroyed set. Apart from the body, a part
    // missing from the set is simply left out.
    auto image = [&](int index) { return m_model->getImage(index, dead); };
    const ObjImage* body = image(0);
    if (!body || !body->bitmap) return;
    auto* airplane = dynamic_cast<AirplaneModel*>(m_model);
    const float wingsY = airplane ? airplane->wingsY : 0.5f;

    // c is 1 in full side view and 0 halfway through a turn, and d is the rest. At a direction of
    // 0.5 the body is drawn at half width.
    const float c = std::fabs(m_direction);
    const float d = 1 - c;
    const float bh = fw(body->height);
    const float w = c * fw(body->width);

    // Roll from the sideways drift, and through a turn about.
    const float r0 = 0.6f * speed.z;
    // Halfway to head-on without drift, d is 0.5, so the roll is 0.5 facing right and -0.5 facing
    // left.
    const float roll = direction() > 0 ? std::max(r0, r0 + d) : std::min(r0, r0 - d);
    shearWings(painter, x, y, d);

    const ObjImage* wing = image(roll > 0 ? 4 : 5);
    const float gw = wing ? fw(wing->width) : 0;
    // The signed height of one wing half. In side view, a roll of 0.5 and a wing image 40 high
    // give 14; level flight gives 0 and no visible wing. The clamp stops a strong drift from
    // stretching the wing further.
    const float f = wing ? (0.6f + 0.4f * c) * std::clamp(roll, -1.0f, 1.0f) * fw(wing->height) * 0.7f : 0;
    // The far wing behind the body, the near one in front of it.
    drawWingHalf(painter, wing, f, f < 0,
                 QRectF(x - 0.5f * c * gw, y + 0.5f * bh * wingsY - std::max(f, 0.0f), c * gw, std::fabs(f)));
    drawBody(painter, *body, image(3), x, y, c);
    // For positive f the far half rises above the wing line and this one hangs below it; for
    // negative f they swap places, and so do the halves of the image. This half starts at the
    // body's edge, while the far one is centred on x.
    drawWingHalf(painter, wing, f, f > 0,
                 QRectF(x - 0.5f * w, y + 0.5f * bh * wingsY + std::min(f, 0.0f), c * gw, std::fabs(f)));

    // Seen head-on in the middle of a turn.
    const ObjImage* front = image(1);
    // The front view grows from zero width near the right end of the body to full width centred on
    // x when head-on.
    if (front && front->bitmap) {
        const float fw0 = fw(front->width);
        painter.drawPixmap(
            QRectF((0.9f * w - d * fw0) * 0.5f + x, y - fw(front->height / 2), d * fw0, fw(front->height)),
            front->bitmap.get());
    }
    drawPropeller(painter, image(acc > 0.05f ? 6 : 2), x, y, c, w, bh);
}

void AirplaneObj::shearWings(QPainter& painter, float x, float y, float d) {
    // The wings shear sideways while the aircraft turns about.
    const bool sameSign = (m_direction < 0) == (m_targetDirection < 0);
    // The shear is wrapped in two translations so that the point (x, y) stays put. Turning from 1
    // to -1, the skew is -0.75 at 0.5 and +0.75 at -0.5, so the wings lean the other way once the
    // turn passes its middle. The painter's matrix is multiplied in because drawWingHalf()
    // replaces it.
    m_wingMatrix.reset();
    m_wingMatrix.translate(-x, -y);
    m_wingMatrix.skew(1.5f * (sameSign ? d : -d), 0);
    m_wingMatrix.translate(x, y);
    m_wingMatrix.multiply(painter.matrix());
}

void AirplaneObj::drawWingHalf(QPainter& painter, const ObjImage* wing, float f, bool lower,
                               const QRectF& destination) {
    if (!wing || !wing->bitmap || f == 0) return;
    // Whole-number halving: for an odd height the last row is left out.
    const int half = wing->height / 2;
    // Save and restore keep the sheared matrix away from the parts drawn afterwards.
    painter.save();
    painter.replaceMatrix(m_wingMatrix);
    painter.drawPixmap(destination, wing->bitmap.get(), QRectF(0, lower ? fw(half) : 0, fw(wing->width), fw(half)));
    painter.restore();
}

void AirplaneObj::drawBody(QPainter& painter, const ObjImage& body, const ObjImage* wheels, float x, float y, float c) {
    const float bh = fw(body.height);
    const float w = c * fw(body.width);
    // Painted before the body, so it covers their top edge. The image is squeezed to m_tyresDown
    // of its height, so the wheels seem to slide out of the belly.
    if (m_tyresDown > 0 && wheels && wheels->bitmap) {
        painter.drawPixmap(QRectF(x - 0.5f * w, y + 0.5f * bh, c * fw(wheels->width), m_tyresDown * fw(wheels->height)),
                           wheels->bitmap.get());
    }
    // An exact comparison is enough, as a settled direction is exactly 1 or -1; then the body is
    // drawn at its natural size without scaling.
    if (c == 1) {
        painter.drawPixmap(x - fw(body.width / 2), y - fw(body.height / 2), body.bitmap.get());
    } else {
        painter.drawPixmap(QRectF(x - 0.5f * w, y - bh / 2, w, bh), body.bitmap.get());
    }
}

void AirplaneObj::drawPropeller(QPainter& painter, const ObjImage* propeller, float x, float y, float c, float w,
                                float bh) {
    if (!propeller || !propeller->bitmap) return;
    auto* airplane = dynamic_cast<AirplaneModel*>(m_model);
    // A propelX of 1 centres the propeller on the body's right edge and 0 on its middle.
    const float propelX = airplane ? airplane->propelX : 1;
    const float propelY = airplane ? airplane->propelY : 0.6f;
    const bool highThrust = acc > 0.05f;
    const float ph = fw(propeller->height), pw = fw(propeller->width);
    const float s = std::sin(m_propelCount);
    // The height swings with the sine of m_propelCount to suggest spinning. An image 20 high
    // varies between 12 and 20 at high thrust, and between 2 and 22 otherwise.
    const float h = highThrust ? ph * (0.8f + 0.2f * s) : ph * (0.6f + 0.5f * s);
    painter.drawPixmap(QRectF((w * propelX - c * pw) * 0.5f + x, propelY * bh + y - 0.5f * h, c * pw, h),
                       propeller->bitmap.get());
}
