/*
 * Draws one frame of the world from back to front: sky, near surface, mirrored sky, far strip,
 * ground row with its water lines, then the objects. drawScene first settles tilt, zoom and lift,
 * and puts the resulting matrices into m_frame, which the object methods share and partly
 * overwrite as they go, so the order of the calls matters. Objects are drawn in two passes, with
 * the birds between them. On the way the screen boxes of the player and the targets are collected,
 * and they stay readable until the next frame draws its objects.
 */
#include "game/view/SceneView.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/QPainter.h"
#include "game/flight/Assists.h"
#include "game/models/Model.h"
#include "game/objects/AirplaneObj.h"
#include "game/view/FlightView.h"
#include "game/view/HeadsUpDisplay.h"
#include "game/view/InterfaceImages.h"
#include "game/view/TouchControls.h"
#include "game/view/ViewGeometry.h"
#include "game/world/SkyfrayEngine.h"

SceneView::SceneView(FlightView& view, HeadsUpDisplay& hud, const TouchControls& controls)
    : m_view(view), m_game(view.world()), m_hud(hud), m_controls(controls) {}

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

}  // namespace

void SceneView::drawScene(QPainter& painter) {
    const float W = static_cast<float>(m_game.screenSize().width), H = static_cast<float>(m_game.screenSize().height);
    const float s = m_game.worldScale();
    const PointF3 p = m_game.playerPlane()->pos();
    painter.save();
    // The steady camera keeps the horizon level (Assists).
    const float theta = m_view.assists().sceneRoll(m_game.camera().m_angle * 0.5f);
    const float z = ViewGeometry::zoom(H, s, p.y);
    // noteMustSee reads the zoom back from the camera, so it has to be set before the objects are
    // drawn.
    m_game.camera().m_zoom = z;
    // Zooming out widens the reach: a width of 640 at zoom 0.8 on a level horizon gives 800. The
    // floor of 0.5 keeps a steep tilt from more than doubling it.
    m_screenDistance = m_game.screenWidth() / z / std::max(std::cos(theta), 0.5f);
    const float o = static_cast<float>(
        ViewGeometry::shakeOffset(m_view.shake().ticks, m_view.shake().length, m_view.tickCount(), H));
    const float natural = ViewGeometry::horizon(H, z);
    // The water line and the plane as the unraised view would show them.
    const float waterY = natural + (ViewGeometry::waterLine(natural, s) - natural) * z;
    // World heights grow downwards from the water, so a flying plane has a negative p.y and comes
    // out above the water line.
    const float playerY = waterY + p.y * z;
    m_lift = ViewGeometry::lift(waterY, m_controls.controlsTop(), playerY, PLANE_TOP * H);
    // The lift is worked out on the unraised view and taken off once here; all layers are placed
    // from cy and so rise together.
    const float cy = natural - m_lift + o;
    // The shake also moves the ground row and the objects sideways through X, while the sky is
    // drawn from the unshaken camera position.
    const float X = m_game.camera().m_x + o;
    const float cx = W * 0.5f;

    painter.save();
    // The sky takes a fifth of the zoom, the far strip below half and the ground all of it: at z =
    // 0.5 they scale by 0.9, 0.75 and 0.5, which gives depth.
    FrameMatrices::rotateAndScale(m_frame.m_skyMatrix, theta, cx, cy, 1, 0.2f * z + 0.8f, 0.2f * z + 0.8f);
    painter.setMatrix(m_frame.m_skyMatrix);
    m_game.sky()->draw(painter, W, m_game.camera().m_x, cy, false);
    painter.restore();

    painter.save();
    painter.setColor(m_game.tint());
    // m_groundMatrix is filled three times in this method, for the near surface, the far strip and
    // the ground row. Each layer must be drawn before the next one overwrites it.
    FrameMatrices::rotateAndScale(m_frame.m_groundMatrix, theta, 0, 0, 1, z, z);
    m_game.nearBlocks().drawSurface(painter, -m_game.nearBlocks().x(), cy, z, 0, 0, true,
                                    m_frame.m_groundMatrix.matrix);

    painter.save();
    // The mirror comes first and the sky's own matrix after it, so the reflection tilts and scales
    // together with the sky above.
    FrameMatrices::mirrorAbout(m_frame.m_mirrorSkyMatrix, cy);
    m_frame.m_mirrorSkyMatrix.multiply(m_frame.m_skyMatrix);
    painter.replaceMatrix(m_frame.m_mirrorSkyMatrix);
    m_game.sky()->draw(painter, W, m_game.camera().m_x, cy, true);
    painter.restore();

    // The first picture gives the strip its height, so an empty strip has to be skipped.
    if (m_game.farBlocks().pixmapCount() > 0) {
        painter.save();
        FrameMatrices::rotateAndScale(m_frame.m_groundMatrix, theta, cx, cy, 1, 0.5f * z + 0.5f, 0.5f * z + 0.5f);
        painter.setMatrix(m_frame.m_groundMatrix);
        const float h0 = static_cast<float>(m_game.farBlocks().pixmapAt(0)->height());
        m_game.farBlocks().drawStrip(painter, -m_game.farBlocks().x(), cy, z, h0, 0, true);
        painter.restore();
    }

    FrameMatrices::rotateAndScale(m_frame.m_groundMatrix, theta, cx, cy, 1, z, z);
    painter.setMatrix(m_frame.m_groundMatrix);
    const float G = ViewGeometry::groundBaseline(cy, s);
    m_game.groundBlocks()->drawStrip(painter, -X, G, z, 0, REFLECTION_ALPHA, false);
    m_waterLines.draw(painter, *m_game.groundBlocks(), -X, G, z,
                      static_cast<float>(m_view.tickCount()) / static_cast<float>(SkyfrayEngine::FPS), s);
    painter.restore();

    // The same tilt and zoom as the ground row, kept in a matrix of its own because each object is
    // placed under it or multiplied by it.
    FrameMatrices::rotateAndScale(m_frame.m_screenMatrix, theta, cx, cy, 1, z, z);
    // A tick count lower than the last frame's means the count began again, so what was timed by
    // the old count is dropped.
    if (m_view.tickCount() < m_lifeTick) m_life.reset();
    m_lifeTick = m_view.tickCount();
    m_lifeSeconds = static_cast<float>(m_view.tickCount()) / static_cast<float>(SkyfrayEngine::FPS);
    m_life.setScale(s);
    m_life.loadPictures();
    drawObjs(painter, X, ViewGeometry::waterLine(cy, s), cx, cy);
    painter.restore();
}

// Measures from the middle of the screen and adds the object's scaled width, so one that is partly
// in view still counts. m_screenDistance comes from the latest drawScene, which sets it before the
// objects are tested.
bool SceneView::isOnScreen(Obj* obj) const {
    const float d = obj->pos().x - m_game.camera().m_x - m_game.screenWidth() * 0.5f;
    const float reach = m_screenDistance + obj->scaleX() * static_cast<float>(obj->model()->width());
    return -reach < d && d < reach;
}

void SceneView::drawObjs(QPainter& painter, float x, float y, float centerX, float horizonY) {
    const int Y = static_cast<int>(y);
    // The upper rectangle ends at Y, since -10000 + (Y + 10000) = Y, and the mirror's begins
    // there. drawObj and drawReflection then move that edge to each object's own ground line.
    m_frame.m_clipRect = QRect(-10000, -10000, 20000, Y + 10000);
    m_frame.m_mirrorClipRect = QRect(-10000, Y, 20000, 10000);
    m_mustSeeBoxes.clear();
    // The list is walked twice and keeps its order within each pass.
    for (const bool front : {false, true}) {
        // The birds fly among the scenery, behind what must be seen.
        if (front) drawFlocks(painter, x, y);
        for (Obj* o : m_game.objs()) {
            if (inFrontPass(*o) == front && isOnScreen(o)) drawObj(painter, *o, x, y, centerX, horizonY);
        }
    }
    painter.clearClipping();
}

void SceneView::drawFlocks(QPainter& painter, float x, float y) {
    painter.save();
    // Birds have no matrix or ground line of their own, so they fly under the plain screen matrix
    // without a clip.
    painter.setMatrix(m_frame.m_screenMatrix);
    painter.clearClipping();
    painter.setColor(m_game.tint());
    const float length = m_game.groundBlocks()->width();
    // The player's position is handed over before the flocks are drawn, with the same time for
    // both calls.
    m_life.watch(length, m_game.playerPlane()->pos(), m_lifeSeconds);
    m_life.drawFlocks(painter, x, y, length, m_lifeSeconds);
    painter.restore();
}

bool SceneView::isMustSee(Obj& o) const {
    // The root decides for carried parts, so a part on a target goes into the same pass as the
    // target itself.
    const Obj& root = o.root();
    if (&root == m_game.playerPlane() || o.isShot()) return true;
    Obj* carrier = const_cast<Obj*>(&root);
    return m_game.objectives().isDestroyTarget(carrier) || m_game.objectives().isProtectTarget(carrier);
}

bool SceneView::inFrontPass(Obj& o) const { return o.model()->type(Model::ModelTypeHide) || isMustSee(o); }

void SceneView::noteMustSee(Obj& o, const Placement& at) {
    // Parts and shots get no box although isMustSee holds for them: a part goes with its carrier,
    // and shots are left out.
    if (o.parent() || o.isShot()) return;
    const MissionObjectives& objectives = m_game.objectives();
    const bool target = objectives.isDestroyTarget(&o) || objectives.isProtectTarget(&o);
    if (!target && &o != m_game.playerPlane()) return;
    // A target's box is its ring, the plane's its picture.
    const float w = static_cast<float>(o.model()->width()), h = static_cast<float>(o.model()->height());
    // At world scale 2 a target 100 wide has a ring of 80 + 80 = 160, so its box is 160 square
    // unless the picture is larger.
    const float ring = 40 * m_game.worldScale() + w * 0.8f;
    const float bw = target ? std::max(ring, w) : w, bh = target ? std::max(ring, h) : h;
    // The centre follows the tilt through the matrix, while the box is merely scaled and stays
    // upright.
    const QPointF centre = m_frame.m_screenMatrix.map(QPointF(at.sx, at.sy));
    // Both grow with the depth, the zoom shrinks them.
    const float z = m_game.camera().m_zoom * m_frame.m_modifiers.scaleX;
    // m_modifiers must still hold this object's values here, which is why drawObj calls this while
    // placing the same object.
    m_mustSeeBoxes.push_back(QRectF(centre.x - bw * z * 0.5f, centre.y - bh * z * 0.5f, bw * z, bh * z));
}

void SceneView::drawObj(QPainter& painter, Obj& o, float x, float y, float centerX, float horizonY) {
    const Model& model = *o.model();
    const PointF3 q = o.pos();
    painter.save();
    // Deeper objects shrink, nearer ones grow and pass by faster.
    const float c = ViewGeometry::depthScale(q.z);
    const float sx = ViewGeometry::parallaxX(q.x - x, q.z, centerX);
    DrawModifiers& modifiers = m_frame.m_modifiers;
    // One modifiers struct serves all objects, so it is set back to the bare depth scale before
    // the object makes its own changes; the last object's fading or stretching would carry over
    // otherwise.
    modifiers.alpha = 1;
    modifiers.scaleX = c;
    modifiers.scaleY = c;
    o.drawModifiers(modifiers);
    painter.setOpacity(modifiers.alpha);
    // The shadow is drawn before the object is placed, so it lies beneath it.
    if (o.hasShadow() && m_view.images().m_shadow) drawShadow(painter, o, sx, y);

    Placement at;
    at.sx = sx;
    // Heights shrink towards the horizon: with c = 0.5, the horizon at 200, y at 220 and q.y =
    // -100, the object moves from 120 to 160.
    at.sy = (q.y + y - horizonY) * c + horizonY;
    at.f = (y - horizonY) * c + horizonY - model.baseHeight;
    // The rectangle starts at -10000, so this height puts its lower edge at the object's ground
    // line.
    m_frame.m_clipRect.h = static_cast<int>(at.f + 10000);
    const float h = static_cast<float>(model.height());
    // The whole height is added below the centre, not half of it, so clipping starts a little
    // before the picture reaches the ground line.
    at.clip = !model.type(Model::ModelTypeNoClipping) && at.sy + model.scale * modifiers.scaleX * h > at.f;
    at.pose = o.drawnPose();
    // An upright object at its natural size facing direction 1 needs no matrix of its own; the
    // screen matrix alone places it.
    at.simple = modifiers.scaleX == 1 && modifiers.scaleY == 1 && at.pose.angle == 0 && o.direction() == 1;
    placeObj(painter, at);
    // setColor multiplies alpha into the opacity: tinted objects fade as alpha squared.
    if (!model.type(Model::ModelTypeNoColor))
        painter.setColor(Color(m_game.tint().r, m_game.tint().g, m_game.tint().b, modifiers.alpha));
    o.draw(painter, at.sx, at.sy);
    m_life.drawOn(painter, o, at.sx, at.sy, m_lifeSeconds);
    m_drawnObjs += 1;
    noteMustSee(o, at);

    // Parts get no ring of their own.
    if (!o.parent()) drawTargetCircle(painter, o, at.sx, at.sy);
    if (model.type(Model::ModelTypeReflecting)) drawReflection(painter, o, at);
    painter.restore();
}

void SceneView::drawShadow(QPainter& painter, Obj& o, float sx, float y) {
    const Model& model = *o.model();
    const float w = static_cast<float>(model.width()), h = static_cast<float>(model.height());
    painter.save();
    painter.setMatrix(m_frame.m_screenMatrix);
    painter.clearClipping();
    // On the ground, but never lower than just above the water.
    const float g =
        std::min(-10 * m_game.worldScale(), m_game.groundHeight(static_cast<float>(static_cast<int>(o.pos().x))));
    // Up is negative, so g is the higher of the two: at scale 1 ground at -4 gives -10, and a hill
    // at -60 gives -60. Under the plain screen matrix the shadow does not turn with the object.
    painter.drawPixmap(QRectF(sx - w * 0.5f, y - h * 0.5f + g, w, h), m_view.images().m_shadow);
    painter.restore();
}

void SceneView::rotateObj(const Placement& at) {
    FrameMatrices::rotateAndScale(m_frame.m_objMatrix, -at.pose.angle, at.sx, at.sy, at.pose.direction,
                                  m_frame.m_modifiers.scaleX, m_frame.m_modifiers.scaleY);
}

void SceneView::placeObj(QPainter& painter, const Placement& at) {
    if (at.simple) {
        painter.setMatrix(m_frame.m_screenMatrix);
        clipOrNot(painter, at.clip, m_frame.m_clipRect);
        return;
    }
    rotateObj(at);
    // Own turn and scale first, the screen's tilt and zoom after; the other order would turn the
    // object about the wrong point.
    m_frame.m_objMatrix.multiply(m_frame.m_screenMatrix);
    // The clip rectangle is always placed under the screen matrix.
    if (at.clip) {
        painter.replaceMatrix(m_frame.m_screenMatrix);
        painter.setClipping(m_frame.m_clipRect);
    } else {
        painter.clearClipping();
    }
    // m_objMatrix already contains the screen matrix, so it replaces the painter's matrix whole.
    painter.replaceMatrix(m_frame.m_objMatrix);
}

void SceneView::drawTargetCircle(QPainter& painter, Obj& o, float sx, float sy) {
    const MissionObjectives& objectives = m_game.objectives();
    // A negative group means the target is not optional.
    const bool optional = objectives.getTargetOptionalGroup(&o) >= 0;
    // An object that is both kinds of target gets the destroy ring.
    if (objectives.isDestroyTarget(&o)) {
        m_hud.drawCircle(painter, &o, sx, sy, m_view.images().m_targetCircles[0], optional);
    } else if (objectives.isProtectTarget(&o)) {
        m_hud.drawCircle(painter, &o, sx, sy, m_view.images().m_targetCircles[1], optional);
    }
}

void SceneView::drawReflection(QPainter& painter, Obj& o, const Placement& at) {
    painter.save();
    // Mirroring about the object's own ground line makes picture and reflection meet there.
    FrameMatrices::mirrorAbout(m_frame.m_mirrorMatrix, at.f);
    painter.setOpacity(REFLECTION_ALPHA);
    m_frame.m_mirrorClipRect.y = static_cast<int>(at.f);
    // The clip lies under the screen matrix, the object under the mirror
    // and then the screen.
    painter.setMatrix(nullptr);
    if (at.simple) {
        painter.setMatrix(m_frame.m_screenMatrix);
        clipOrNot(painter, at.clip, m_frame.m_mirrorClipRect);
        // Mirror, then screen: the same order that the other branch multiplies into m_objMatrix.
        painter.replaceMatrix(m_frame.m_mirrorMatrix);
        painter.setMatrix(m_frame.m_screenMatrix);
    } else {
        // placeObj left the screen matrix multiplied in, so the matrix is built afresh to let the
        // mirror go between the object and the screen.
        rotateObj(at);
        m_frame.m_objMatrix.multiply(m_frame.m_mirrorMatrix);
        painter.setMatrix(m_frame.m_screenMatrix);
        clipOrNot(painter, at.clip, m_frame.m_mirrorClipRect);
        m_frame.m_objMatrix.multiply(m_frame.m_screenMatrix);
        painter.replaceMatrix(m_frame.m_objMatrix);
    }
    o.draw(painter, at.sx, at.sy);
    painter.restore();
}
