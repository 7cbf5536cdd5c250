#include "game/objects/Blast.h"

#include <algorithm>
#include <cmath>

#include "framework/geometry/QMath.h"
#include "framework/shell/QRandom.h"
#include "game/models/Model.h"
#include "game/objects/FragmentObj.h"
#include "game/sim/World.h"

namespace blast {

float sizeFactor(float weight) { return std::clamp(1 + 0.4f * (weight - 1), 0.7f, 1 + 0.4f * (HEAVIEST - 1)); }

namespace {

// The blast's own draws. A blast takes as many draws from the shared
// generator as blasts always have (three for each tenth of its weight), so
// the AI that draws after it, and every recorded flight, go on as before.
QRandom& blastRandom() {
    static QRandom generator;
    return generator;
}

void takeSharedDraws(float weight) {
    QRandom& shared = QRandom::shared();
    const int draws = 3 * static_cast<int>(weight * 10);
    blastRandom().seed(draws > 0 ? shared.nextBits() : 1);
    for (int i = 1; i < draws; ++i) shared.next(100);
}

// A uniform draw in [low, high).
float between(float low, float high) {
    return low + (high - low) * static_cast<float>(blastRandom().next(1000)) * 0.001f;
}

// What every part of one blast shares.
struct Setting {
    World& world;
    PointF3 pos;
    float size;     // sizeFactor of the weight
    float perTick;  // world pixels a tick for one reference pixel a frame at 60 fps
    int count(float base, float perWeight, float weight) const {
        return static_cast<int>(base + perWeight * std::min(weight, HEAVIEST));
    }
    int ticks(float seconds) const { return std::max(1, static_cast<int>(seconds * static_cast<float>(world.fps()))); }
};

// The scale at which model is drawn `diameter` reference pixels wide.
float scaleFor(World& world, const Model& model, float diameter) {
    const int width = model.width();
    return width > 0 ? diameter * world.scale() / static_cast<float>(width) : 1;
}

FragmentObj* part(const Setting& s, Model& model, const PointF3& offset, const PointF3& velocity, float angle,
                  float diameter, float seconds) {
    FragmentObj* piece = FragmentObj::create(&model, s.pos.added(offset.x, offset.y, offset.z), velocity, angle,
                                             scaleFor(s.world, model, diameter));
    piece->ticks = piece->totalTicks = s.ticks(seconds);
    s.world.appendObj(piece);
    return piece;
}

void flash(const Setting& s) {
    Model* model = s.world.model("explosion");
    if (model) part(s, *model, PointF3(0, 0, s.world.scale()), PointF3::ZERO, 0, 44 * s.size, 0.14f);
}

// Swell and shrink (a vanishing kind) as they drift apart.
void fireballs(const Setting& s, float weight) {
    Model* model = s.world.model("blow");
    for (int i = 0, n = model ? s.count(4, 2, weight) : 0; i < n; ++i) {
        const float direction = between(0, QMath::TWO_PI), speed = between(0.2f, 0.6f) * s.size * s.perTick;
        const PointF3 velocity(std::cos(direction) * speed, std::sin(direction) * speed - 0.2f * s.perTick, 0);
        const PointF3 offset(between(-6, 6) * s.size * s.world.scale(), between(-6, 3) * s.size * s.world.scale(),
                             0.2f);
        part(s, *model, offset, velocity, direction, between(26, 40) * s.size, between(0.3f, 0.6f));
    }
}

// Grows as it fades: a ring that runs out from the centre.
void shockRing(const Setting& s) {
    Model* model = s.world.model("effect/shock_ring");
    if (model) part(s, *model, PointF3(0, 0, 0.2f), PointF3::ZERO, 0, 60 * s.size, 0.3f)->setAlpha(0.9f);
}

// Keeps its size and falls under its model's gravity.
void debris(const Setting& s, float weight) {
    Model* model = s.world.model("effect/debris");
    for (int i = 0, n = model ? s.count(5, 3, weight) : 0; i < n; ++i) {
        const float direction = between(-1.1f, 1.1f), speed = between(2, 4.5f) * s.perTick;
        const PointF3 velocity(std::sin(direction) * speed, -std::cos(direction) * speed, 0);
        FragmentObj* piece = part(s, *model, PointF3(0, 0, 0.1f), velocity, between(0, QMath::TWO_PI),
                                  between(5, 9) * s.size, between(0.8f, 1.3f));
        piece->startScale = piece->endScale;
    }
}

// Grows from nothing while it rises, so it takes over as the fire dies.
void smoke(const Setting& s, float weight) {
    Model* model = s.world.model("effect/puff_dark");
    for (int i = 0, n = model ? s.count(3, 2, weight) : 0; i < n; ++i) {
        const PointF3 velocity(between(-0.3f, 0.3f) * s.perTick, between(-0.5f, -0.2f) * s.perTick, 0);
        const PointF3 offset(between(-10, 10) * s.size * s.world.scale(), -4 * s.world.scale(), 0.3f);
        part(s, *model, offset, velocity, 0, std::min(MAX_SEE_THROUGH, between(40, 60) * s.size), between(1.6f, 2.6f))
            ->setAlpha(0.75f);
    }
}

void throwParts(World& world, float weight, const PointF3& pos) {
    const float perTick = world.scale() * 60.0f / static_cast<float>(std::max(1, world.fps()));
    const Setting s{world, pos, sizeFactor(weight), perTick};
    smoke(s, weight);
    debris(s, weight);
    fireballs(s, weight);
    shockRing(s);
    flash(s);
}

}  // namespace

void explode(World& world, float weight, const PointF3& pos) {
    takeSharedDraws(weight);
    throwParts(world, weight, pos);
}

void explodeSeeded(World& world, float weight, const PointF3& pos, unsigned seed) {
    blastRandom().seed(seed);
    throwParts(world, weight, pos);
}

}  // namespace blast
