/*
 * Runs one weapon's reload countdown and, when it is ready, triggered and not empty, puts a shot
 * into the world. The shot's angle, facing, muzzle position and velocity are worked out from the
 * carrier's pose and motion. Flash and smoke are then placed relative to the new shot, so the shot
 * has to be created first.
 */
#include "game/objects/Weapon.h"

#include <cmath>

#include "framework/geometry/QMath.h"
#include "game/models/WeaponModel.h"
#include "game/objects/FragmentObj.h"
#include "game/objects/ShooterObj.h"
#include "game/objects/ShotObj.h"
#include "game/sim/World.h"

Weapon::Weapon(WeaponModel* model, ShooterObj* obj) : m_object(obj), model(model), ammo(model->ammo) {}

void Weapon::onTick(World& world, bool shoot, float shootAngleDiff) {
    // The tick that brings the countdown to 0 still returns: with reloadTicks 10, a held trigger
    // fires again on the eleventh tick after a shot.
    if (ticks > 0) {
        --ticks;
        return;
    }
    // Only 0 means empty. A negative count passes here and is not reduced below, so it never runs
    // out.
    if (!shoot || ammo == 0) return;

    ShooterObj& carrier = *m_object;
    const float carrierFacing = carrier.direction();
    const float theta = carrier.angle();
    float alpha = theta + shootAngleDiff;
    float facing = carrierFacing;
    if (alpha > QMath::PI / 2 || alpha < -QMath::PI / 2) {
        // Past the vertical the shot leaves backward over the top.
        alpha = QMath::PI - alpha;
        facing = -carrierFacing;
    }

    Model* carrierModel = carrier.model();
    const float k = carrier.scaleX();
    const float w = static_cast<float>(carrierModel->width());
    const float h = static_cast<float>(carrierModel->height());
    // Offsets from the carrier's centre in its own axes: by default straight down by the full
    // scaled height. Weapons with a speed, or on a floating carrier, start half a width ahead and
    // a quarter height down.
    float along = 0, down = h * k;  // dropped weapons leave from below
    if (model->speed > 0 || carrierModel->type(Model::ModelTypeFloating)) {
        along = 0.5f * w * k;
        down = 0.25f * h * k;
    }
    const float c = std::cos(theta), s = std::sin(theta);
    // The muzzle where the barrel is drawn: a swivelling gun turned over the
    // top has its image mirrored, and with it the muzzle's side of the axis.
    float mc = c, ms = s, mf = carrierFacing;
    const Obj::Pose pose = carrier.drawnPose();
    if (pose.direction * carrierFacing < 0) {
        mc = std::cos(pose.angle);
        ms = std::sin(pose.angle);
        mf = pose.direction;
    }
    PointF3 muzzle = carrier.pos().added((along * mc + down * ms) * mf, down * mc - along * ms, 0);
    // The carrier's own speed is added, so a weapon with speed 0 starts out moving along with its
    // carrier. y grows downward, hence the minus for an upward angle.
    PointF3 velocity = carrier.speed.added(std::cos(alpha) * facing * model->speed, -std::sin(alpha) * model->speed, 0);

    ShotObj* shot = ShotObj::create(model, muzzle, velocity, alpha, model->ticks);
    shot->setDirection(facing);
    world.appendObj(shot);
    if (ammo > 0) --ammo;
    ticks += model->reloadTicks;
    if (!model->shotSoundName.empty()) world.playSound(model->shotSoundName, shot);

    Model* fire = model->shootFireModel;
    // The smoke below is placed by the flash's size, so without a loaded flash there is no smoke
    // either.
    if (!fire || !fire->isLoaded()) return;
    const float size = fire->scale * fire->width() * 0.35f;
    FragmentObj* flash = FragmentObj::create(fire, shot->pos().added(c * size, -s * size, 0), carrier.speed, alpha, 6);
    flash->ticks = fire->ticks;
    flash->totalTicks = fire->ticks;
    flash->setDirection(facing);
    world.appendObj(flash);

    Model* smoke = model->shootSmokeModel;
    if (!smoke) return;
    FragmentObj* puff = FragmentObj::create(smoke, shot->pos().added(0.8f * c * size, -0.8f * s * size, 0),
                                            carrier.speed.multiplied(0.85f), alpha, 6);
    puff->ticks = world.fps();
    puff->totalTicks = world.fps();
    puff->setScale(smoke->scale);
    puff->setDirection(facing);
    world.appendObj(puff);
}
