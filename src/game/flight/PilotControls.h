#pragma once

#include <cstddef>

// What the player holds down, as the flight reads it on every tick: the brake
// and the fire buttons of the plane's weapons (0 the bombs, 1 the guns).
class PilotControls {
public:
    virtual ~PilotControls() = default;
    virtual bool isBraking() const = 0;
    virtual bool isFiring(size_t weapon) const = 0;
};
