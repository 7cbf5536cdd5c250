#pragma once

#include "game/view/FrameMatrices.h"

class Obj;
class QPainter;
class Skyfray;

// The mission view's scene: sky and its reflection, the parallax strips, the
// ground row, and the objects by depth with their shadows and reflections,
// all under one zoom and tilt that follow the player.
class SceneView {
public:
    static constexpr float REFLECTION_ALPHA = 0.3f;

    explicit SceneView(Skyfray& game) : m_game(game) {}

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

private:
    void drawObjs(QPainter& painter, float x, float y, float centerX, float horizonY);

    Skyfray& m_game;
    FrameMatrices m_frame;
    int m_drawnObjs = 0;
};
