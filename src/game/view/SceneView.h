#pragma once

#include <vector>

#include "framework/geometry/QRectF.h"
#include "game/objects/Obj.h"
#include "game/objects/SceneryLife.h"
#include "game/terrain/WaterLines.h"
#include "game/view/FrameMatrices.h"

class Obj;
class FlightView;
class HeadsUpDisplay;
class QPainter;
class SkyfrayEngine;
class TouchControls;

// The mission view's scene: sky and its reflection, the parallax strips, the
// ground row, and the objects by depth with their shadows and reflections,
// all under one zoom and tilt that follow the player.
class SceneView {
public:
    static constexpr float REFLECTION_ALPHA = 0.3f;
    // The highest the view lets the plane climb on the screen while it
    // raises the ground above the controls, as a share of the height: just
    // below the heads-up display.
    static constexpr float PLANE_TOP = 0.22f;

    // The scene rings the targets as the heads-up display draws its circles,
    // and keeps the water line above the controls.
    SceneView(FlightView& view, HeadsUpDisplay& hud, const TouchControls& controls);

    // Draws the scene of the current camera; the game has a player and a sky.
    void drawScene(QPainter& painter);
    // Whether obj is near enough to the camera to be drawn.
    bool isOnScreen(Obj* obj) const;
    // How many objects the last frame drew.
    int drawnObjs() const { return m_drawnObjs; }
    void resetDrawnObjs() { m_drawnObjs = 0; }
    // How far either side of the screen's centre the objects are drawn,
    // wider when the view zooms out or tilts.
    float m_screenDistance = 0;
    WaterLines m_waterLines;
    SceneryLife m_life;
    // How far the last frame raised the view to keep the ground above the
    // controls (screen pixels).
    float lift() const { return m_lift; }
    // Where the last frame drew the player and the ringed targets (with
    // their rings), in screen pixels: what a note must not cover.
    const std::vector<QRectF>& mustSeeBoxes() const { return m_mustSeeBoxes; }
    // What the player must see: the plane, shots, ringed targets, and the
    // parts they carry. Drawn in front of everything else but clouds.
    bool isMustSee(Obj& o) const;

private:
    // Where one object lands on the screen this frame: its centre, the
    // ground line it is cut at and whether it is, and whether it draws
    // without a matrix of its own.
    struct Placement {
        float sx = 0, sy = 0, f = 0;
        bool clip = false, simple = true;
        Obj::Pose pose{0, 1};
    };

    void drawObjs(QPainter& painter, float x, float y, float centerX, float horizonY);
    void drawFlocks(QPainter& painter, float x, float y);
    // Scenery and the rest are drawn first, then what must be seen and the
    // clouds, which hide it as they always did.
    bool inFrontPass(Obj& o) const;
    void noteMustSee(Obj& o, const Placement& at);
    void drawObj(QPainter& painter, Obj& o, float x, float y, float centerX, float horizonY);
    void drawShadow(QPainter& painter, Obj& o, float sx, float y);
    // The object's own rotation and scale about its centre, in m_objMatrix.
    void rotateObj(const Placement& at);
    void placeObj(QPainter& painter, const Placement& at);
    void drawTargetCircle(QPainter& painter, Obj& o, float sx, float sy);
    void drawReflection(QPainter& painter, Obj& o, const Placement& at);

    FlightView& m_view;
    SkyfrayEngine& m_game;
    HeadsUpDisplay& m_hud;
    const TouchControls& m_controls;
    FrameMatrices m_frame;
    int m_drawnObjs = 0;
    float m_lift = 0;
    std::vector<QRectF> m_mustSeeBoxes;
    // The mission's time for the flags, smoke and birds, and the tick it was
    // read at, to know a mission started again.
    float m_lifeSeconds = 0;
    int m_lifeTick = 0;
};
