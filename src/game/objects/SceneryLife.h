#pragma once

#include <array>
#include <memory>

#include "framework/geometry/PointF3.h"

class Obj;
class QBitmap;
class QPainter;

// Small motion in the world that costs little and changes nothing in play:
// flags that wave on the base's tower and hangar and on bunkers, smoke that
// rises from factory chimneys, and flocks of birds that wheel over the land
// and the sea and scatter when the plane comes near. Nothing here is an
// object of the world or draws from its generator: it is drawn from the time
// alone, and a flight goes exactly as it would without it.
class SceneryLife {
public:
    static constexpr int FLOCKS = 6;
    static constexpr int BIRDS = 7;

    // The world's scale (world pixels per reference pixel), for sizes.
    void setScale(float scale) { m_scale = scale; }
    // The pictures at the scale set, loaded again when the scale changed.
    void loadPictures();
    // A mission flown from its start again: every flock is back in place.
    void reset();

    // What one object carries, drawn right after it at (x, y), where the
    // object itself was drawn, under the same matrix.
    void drawOn(QPainter& painter, Obj& obj, float x, float y, float seconds) const;
    // A flock the player comes near scatters, once, at that moment.
    void watch(float missionLength, const PointF3& player, float seconds);
    // Where flock f wheels: its centre in world pixels, on a mission so long.
    PointF3 flockCentre(int f, float missionLength) const;
    bool isScattered(int f) const { return m_flocks[static_cast<size_t>(f)].scattered >= 0; }
    // The flocks, under the screen matrix: a world position (wx, wy) lies at
    // (wx - viewX, wy + groundY).
    void drawFlocks(QPainter& painter, float viewX, float groundY, float missionLength, float seconds) const;

private:
    struct Flock {
        // When the plane scattered it (seconds), or below 0.
        float scattered = -1;
        // Where the plane was then, relative to the flock's centre.
        float fromX = 0, fromY = 0;
    };

    void drawSmoke(QPainter& painter, float x, float y, float seconds, float salt) const;
    void drawFlag(QPainter& painter, bool friendly, float x, float y, float seconds) const;

    float m_scale = 1;
    float m_picturesScale = 0;
    std::array<std::shared_ptr<QBitmap>, 2> m_bird;
    std::array<std::shared_ptr<QBitmap>, 3> m_friendFlag, m_enemyFlag;
    std::shared_ptr<QBitmap> m_puff;
    std::array<Flock, FLOCKS> m_flocks;
};
