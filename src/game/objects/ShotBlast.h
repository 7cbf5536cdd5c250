#pragma once

class ShotObj;
class WeaponModel;
class World;

// The blast of an explosive shot: it pushes and hits what is in reach on the
// nearby ground blocks, shakes the phone, and leaves a flash (and, for a
// proximity fuse, a smoke ring).
namespace shotBlast {

// False when the weapon does not explode or the shot has exploded already.
bool explode(const WeaponModel& weapon, ShotObj& shot, World& world);

}  // namespace shotBlast
