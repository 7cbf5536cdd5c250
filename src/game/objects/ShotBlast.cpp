#include "game/objects/ShotBlast.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "framework/geometry/QMath.h"
#include "game/models/WeaponModel.h"
#include "game/objects/Blast.h"
#include "game/objects/FragmentObj.h"
#include "game/objects/GameRandom.h"
#include "game/objects/ShotObj.h"
#include "game/objects/TerrainAccess.h"
#include "game/sim/World.h"

namespace {

// From this explosion up (a rocket's) a shot blows up with a whole blast
// rather than a flash; a bomb's explosion of 4 makes a blast of weight 1.
constexpr float HEAVY_EXPLOSION = 3;
constexpr float HEAVY_EXPLOSION_PER_WEIGHT = 4;

// Objects the blast finished, collected while a block's list is scanned.
// Nested blasts (a shot blown up by a blast) stack their entries on top.
std::vector<Obj*>& finishedByBlast() {
    static std::vector<Obj*> objs;
    return objs;
}

// The blast on the objects in the hit list of block index, about c.
void blastBlock(const WeaponModel& weapon, ShotObj& shot, World& world, int index, const PointF3& c) {
    const float scale = world.scale();
    const float range = weapon.range;
    std::vector<Obj*>& finished = finishedByBlast();
    const size_t mark = finished.size();
    std::vector<HitObj*>& list = terrain::hitListOfBlock(world, index);
    for (size_t i = 0; i < list.size(); ++i) {
        HitObj* obj = list[i];
        if (obj == &shot) continue;
        PointF3 v = obj->pos().substracted(c);
        v.z = 0;
        const float m = std::max(0.0f, v.dist() - obj->model()->hitWidth - weapon.hitWidth);
        if (m >= range) continue;
        const float f = 1 - m / range;
        if (obj->model()->weight > 0 && !obj->parent()) {
            obj->speed.add(v.multiplied(f * scale * 0.01f / obj->model()->weight));
        }
        if (obj->onHit(world, &shot, f)) finished.push_back(obj);
    }
    // Finished only now, so that the walk over the block's list is not
    // disturbed by objects leaving it.
    for (size_t i = mark; i < finished.size(); ++i) finished[i]->ticks = 1;
    finished.resize(mark);
}

void addSmokeRing(const WeaponModel& weapon, World& world, const PointF3& c, float gamma) {
    const float scale = world.scale();
    const int fps = world.fps();
    const float n = 2 * std::sqrt(weapon.explosion);
    Model* smoke = n > 0 ? world.model("smoke") : nullptr;
    for (int i = 0; smoke && i < n; ++i) {
        const float direction = gamma + QMath::TWO_PI * i / n;
        PointF3 velocity = PointF3(std::cos(direction), std::sin(direction), 0).multiplied(0.05f * n * scale);
        FragmentObj* ring = FragmentObj::create(smoke, c.added(0, 0, 0.5f * scale), velocity, direction, 0.1f * n);
        ring->ticks = fps;
        ring->totalTicks = fps;
        ring->m_alpha = 0.25f;
        world.appendObj(ring);
    }
}

void addFlash(ShotObj& shot, World& world, const PointF3& c, float gamma) {
    Model* flashModel = world.model("explosion");
    if (!flashModel) return;
    const int fps = world.fps();
    FragmentObj* flash = FragmentObj::create(flashModel, c.added(0, 0, world.scale()), PointF3::ZERO, gamma, 10);
    flash->ticks = fps / 15;
    flash->totalTicks = fps / 15;
    flash->setScale(std::clamp(shot.damage() * 0.05f, 0.1f, 5.0f));
    world.appendObj(flash);
}

}  // namespace

namespace shotBlast {

bool explode(const WeaponModel& weapon, ShotObj& shot, World& world) {
    const float range = weapon.range;
    if (range <= 0 || shot.hitpoints() > 0) return false;
    shot.m_hitpoints = -1;
    world.vibrate(std::clamp(1 - 40 / range, 0.0f, 1.0f));
    world.playSound("explosion", &shot);

    // The blocks nearest the blast first, alternating right and left, until
    // one lies beyond the blast's reach.
    const PointF3 c = shot.pos();
    const int blocks = terrain::blockCount(world);
    const int first = terrain::blockIndexAtPos(world, static_cast<int>(c.x));
    for (int k = 0;; k = k >= 0 ? -k - 1 : -k) {
        const int index = first + k;
        if (index < 0 || index >= blocks) break;
        if (std::fabs(terrain::blockCentreX(world, index) - c.x) > terrain::blockWidth(world, index) * 0.5f + range) {
            break;
        }
        blastBlock(weapon, shot, world, index, c);
    }

    // Any direction for the flash and the smoke ring.
    const int turn = random(1000);
    const float gamma = QMath::TWO_PI * static_cast<float>(turn) * 0.001f;
    if (weapon.trigger == WeaponModel::Trigger::Proximity) addSmokeRing(weapon, world, c, gamma);
    if (weapon.explosion >= HEAVY_EXPLOSION) {
        // A bomb, a torpedo or a rocket blows up like what it destroys. Its
        // blast is seeded from the draw the flash always took, so the shared
        // generator, and every recorded flight, go on as before.
        const auto seed = static_cast<uint32_t>(turn) * 7919u + static_cast<uint32_t>(std::fabs(c.x));
        blast::explodeSeeded(world, weapon.explosion / HEAVY_EXPLOSION_PER_WEIGHT, c, seed);
    } else {
        addFlash(shot, world, c, gamma);
    }
    return true;
}

}  // namespace shotBlast
