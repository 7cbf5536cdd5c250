#include "game/objects/SceneryLife.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/geometry/QRectF.h"
#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QPainter.h"
#include "game/models/Model.h"
#include "game/objects/Obj.h"

namespace {

// What a building carries, at a point of its picture given as fractions of
// its width and height from the top left: a chimney's top, a flag pole's
// foot.
enum class Carried { Smoke, FriendFlag, EnemyFlag };
struct Anchor {
    const char* model;
    Carried what;
    float fx, fy;
};
constexpr Anchor ANCHORS[] = {
    {"building/factory", Carried::Smoke, 68.0f / 220, 10.0f / 140},
    {"building/factory", Carried::Smoke, 107.0f / 220, 22.0f / 140},
    {"building/tower", Carried::FriendFlag, 30.0f / 60, 18.0f / 110},
    {"building/hangar", Carried::FriendFlag, 120.0f / 240, 17.0f / 100},
    {"building/bunker", Carried::EnemyFlag, 50.0f / 100, 12.0f / 48},
};

// Chimney smoke: puffs that rise, swell, lean with the wind and fade.
constexpr int PUFFS = 6;
constexpr float PUFF_SECONDS = 3.6f;
// A flag shows its three steps this many times a second.
constexpr float FLAG_STEPS_PER_SECOND = 7;
// The flag picture's pole foot, in its own pixels.
constexpr float POLE_X = 4, POLE_Y = 43;

// Flocks: how near (reference pixels) the plane comes before they scatter,
// and how long the scattered birds stay in sight.
constexpr float SCATTER_X = 200, SCATTER_Y = 140, FLIGHT_SECONDS = 6;

QRectF around(float x, float y, float w, float h) { return {x - w / 2, y - h / 2, w, h}; }

}  // namespace

void SceneryLife::loadPictures() {
    if (m_picturesScale == m_scale) return;
    m_picturesScale = m_scale;
    // The pictures are authored at twice the reference size.
    const float k = m_scale * 0.5f;
    for (size_t i = 0; i < m_bird.size(); ++i)
        m_bird[i] = QBitmap::load("obj/effect/bird_" + std::to_string(i + 1) + ".png", k);
    for (size_t i = 0; i < m_friendFlag.size(); ++i) {
        m_friendFlag[i] = QBitmap::load("obj/effect/flag_friend_" + std::to_string(i + 1) + ".png", k);
        m_enemyFlag[i] = QBitmap::load("obj/effect/flag_enemy_" + std::to_string(i + 1) + ".png", k);
    }
    m_puff = QBitmap::load("obj/effect/puff_grey.png", k);
}

void SceneryLife::reset() { m_flocks.fill(Flock{}); }

void SceneryLife::drawOn(QPainter& painter, Obj& obj, float x, float y, float seconds) const {
    const Model& model = *obj.model();
    if (obj.isDead() || obj.parent()) return;
    const float w = static_cast<float>(model.width()), h = static_cast<float>(model.height());
    const float left = x - w / 2, top = y - (h - model.baseHeight);
    float salt = 0;
    for (const Anchor& anchor : ANCHORS) {
        if (model.name != anchor.model) continue;
        const float ax = left + anchor.fx * w, ay = top + anchor.fy * h;
        // Two buildings side by side do not wave or puff in step.
        const float own = std::fmod(std::fabs(x) * 0.013f, 7.0f) + salt;
        salt += 1.7f;
        if (anchor.what == Carried::Smoke)
            drawSmoke(painter, ax, ay, seconds + own, salt);
        else
            drawFlag(painter, anchor.what == Carried::FriendFlag, ax, ay, seconds + own);
    }
}

void SceneryLife::drawSmoke(QPainter& painter, float x, float y, float seconds, float salt) const {
    if (!m_puff) return;
    const float s = m_scale;
    for (int i = 0; i < PUFFS; ++i) {
        const float age = std::fmod(seconds + PUFF_SECONDS * static_cast<float>(i) / PUFFS, PUFF_SECONDS);
        const float t = age / PUFF_SECONDS;
        const float size = (5 + 17 * t) * s;
        const float px = x + (7 * age * age / PUFF_SECONDS + 2 * std::sin(age * 2.3f + salt)) * s;
        const float py = y - 16 * age * s;
        painter.save();
        painter.setOpacity(painter.opacity() * 0.55f * std::min(1.0f, age * 5) * (1 - t));
        painter.drawPixmap(around(px, py, size, size), m_puff.get());
        painter.restore();
    }
}

void SceneryLife::drawFlag(QPainter& painter, bool friendly, float x, float y, float seconds) const {
    const auto step = static_cast<size_t>(std::fmod(seconds * FLAG_STEPS_PER_SECOND, 3.0f));
    const QBitmap* flag = (friendly ? m_friendFlag : m_enemyFlag)[std::min<size_t>(step, 2)].get();
    if (!flag) return;
    const float k = m_scale * 0.5f;
    painter.drawPixmap(x - POLE_X * k, y - POLE_Y * k, flag);
}

PointF3 SceneryLife::flockCentre(int f, float missionLength) const {
    return PointF3(missionLength * (static_cast<float>(f) + 0.6f) / FLOCKS,
                   -(80 + 35 * static_cast<float>(f % 3)) * m_scale, 0);
}

void SceneryLife::watch(float missionLength, const PointF3& player, float seconds) {
    for (int f = 0; f < FLOCKS; ++f) {
        Flock& flock = m_flocks[static_cast<size_t>(f)];
        const PointF3 c = flockCentre(f, missionLength);
        if (flock.scattered >= 0 || std::fabs(player.x - c.x) >= SCATTER_X * m_scale ||
            std::fabs(player.y - c.y) >= SCATTER_Y * m_scale)
            continue;
        flock.scattered = seconds;
        flock.fromX = player.x - c.x;
        flock.fromY = player.y - c.y;
    }
}

void SceneryLife::drawFlocks(QPainter& painter, float viewX, float groundY, float missionLength, float seconds) const {
    if (!m_bird[0] || !m_bird[1] || missionLength <= 0) return;
    const float s = m_scale;
    const float birdW = static_cast<float>(m_bird[0]->width()), birdH = static_cast<float>(m_bird[0]->height());
    for (int f = 0; f < FLOCKS; ++f) {
        const Flock& flock = m_flocks[static_cast<size_t>(f)];
        const PointF3 c = flockCentre(f, missionLength);
        const float cx = c.x, cy = c.y;
        const float flown = flock.scattered < 0 ? 0 : seconds - flock.scattered;
        if (flown > FLIGHT_SECONDS) continue;
        // Off the screen by far: nothing to draw.
        if (std::fabs(cx - viewX) > 3000 * s) continue;
        const float turn = f % 2 == 0 ? 1.0f : -1.0f;
        for (int b = 0; b < BIRDS; ++b) {
            const float j = static_cast<float>(b);
            // Idle, the flock wheels slowly about its centre, each bird on
            // its own loop.
            const float a = turn * seconds * 0.45f + j * 0.9f;
            float bx = cx + (26 + 9 * std::fmod(j * 1.7f, 3.0f)) * std::cos(a) * s;
            float by = cy + (8 + 3 * std::fmod(j, 2.0f)) * std::sin(a * 1.3f) * s;
            if (flown > 0) {
                // Away from where the plane came from, and up.
                float dx = bx - cx - flock.fromX, dy = by - cy - flock.fromY - 60 * s;
                const float d = std::max(1e-3f, std::sqrt(dx * dx + dy * dy));
                const float run = (50 + 14 * j) * flown + 40 * flown * flown;
                bx += dx / d * run * s;
                by += dy / d * run * s * 0.6f - 20 * flown * s;
            }
            const float beats = flown > 0 ? 9.0f : 3.5f + std::fmod(j * 0.7f, 1.5f);
            const int frame = static_cast<int>(std::fmod(seconds * beats + j * 0.37f, 2.0f));
            painter.drawPixmap(around(bx - viewX, by + groundY, birdW, birdH),
                               m_bird[static_cast<size_t>(frame)].get());
        }
    }
}
