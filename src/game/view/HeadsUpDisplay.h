#pragma once

#include <array>
#include <memory>
#include <vector>

#include "framework/geometry/QMatrix.h"
#include "framework/graphics/Color.h"
#include "game/view/PlaneCondition.h"
#include "game/view/StarStatus.h"

class Obj;
class QBitmap;
class FlightView;
class QPainter;
class SkyfrayEngine;

// Over the scene: the level number, the mini-map of the whole terrain, the
// fuel gauge and the stars, the plane's health and warnings, and the
// pulsing circles around the targets.
class HeadsUpDisplay {
public:
    // The widest mini-map texture: every phone and browser has textures at
    // least this wide. A longer mission's map is drawn narrower and stretched.
    static constexpr int MAP_TEXTURE_WIDTH = 2048;

    static constexpr Color TEXT_COLOR{1, 1, 1, 1};

    explicit HeadsUpDisplay(FlightView& view);

    // The edge's red, level, half-transparent map, fuel, stars and health,
    // in that order.
    void draw(QPainter& painter);
    // Test builds: objects, drawn objects and draw calls along the bottom.
    void drawStatusLine(QPainter& painter, int drawnObjs);
    // A new mission: its map is drawn afresh and its stars start over.
    void startMission();
    // Called on every tick batch so that a star's change animates in time
    // and a hit flashes at once.
    void tickStars(int ticks);
    const PlaneCondition& condition() const { return m_condition; }
    // The circle around a target at (x, y) on the screen.
    void drawCircle(QPainter& painter, Obj* obj, float x, float y, const std::shared_ptr<QBitmap>& circle,
                    bool optional);
    // Whether a target gets a circle and a map dot.
    bool isTargetShowable(Obj* obj) const;
    float getRefuelScale() const;

private:
    void drawLevel(QPainter& painter);
    void drawMap(QPainter& painter);
    // The map's background: its ground row by row of blocks and the home
    // base at baseScale.
    void buildMapPixmap(int mapW, int mapH, float baseScale);
    void drawMapDots(QPainter& painter, int mapX, int mapH, float dotScale);
    void drawMapFrame(QPainter& painter, float x, float w, float h);
    void drawMapDot(QPainter& painter, int x, int y, int index, float dotScale);
    void drawFuel(QPainter& painter);
    void drawHealth(QPainter& painter);
    void drawStars(QPainter& painter);

    FlightView& m_view;
    SkyfrayEngine& m_game;
    PlaneCondition m_condition;
    // The mission's mini-map background, drawn on the first frame after a load.
    std::shared_ptr<QBitmap> m_mapPixmap;
    QMatrix m_fuelMeterMatrix;
    std::array<std::unique_ptr<StarStatus>, 3> m_starStatuses;
    // The targets' map dots of this frame, kept between frames for their room.
    struct MapDot {
        int index;
        int x;
        int y;
    };
    std::vector<MapDot> m_mapDots;
};
