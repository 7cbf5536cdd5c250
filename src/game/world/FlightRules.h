#pragma once

class Obj;

// What the player's flight asks of the world's rules each tick, and nobody
// else does: the objectives checked, the price of an early landing, the
// angle the controls ask for, the reloading clock, and a passenger taken
// aboard. The engine implements it; PlayerFlight holds it.
class FlightRules {
public:
    virtual void checkObjectives() = 0;
    // Stops on the home base before the objectives are met cost the third
    // star, and the star of every group that still has targets to destroy.
    virtual void applyNoReload() = 0;
    // The nose angle the tilt or the joystick asks for, in radians.
    virtual float getTargetAngle() = 0;
    // Seconds spent reloading on the home base; 0 starts the clock.
    virtual void setReloading(float seconds) = 0;
    // Takes obj out of the live list and out of reach of shots without
    // ending it (a passenger).
    virtual void takeOutOfObjs(Obj* obj) = 0;

protected:
    ~FlightRules() = default;
};
