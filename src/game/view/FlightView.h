#pragma once

#include "game/view/ImageLoader.h"

class Assists;
class SkyfrayEngine;
struct InterfaceFonts;
struct InterfaceImages;

// What the mission view reads of the flight: the world flown (the player,
// the camera, the objects, the sky and the ground, the screen's sizes), the
// interface's fonts and images, and the ticks the animations follow. The
// view draws from it and changes nothing; only the controls steer the world.
class FlightView {
public:
    // The screen shakes for `length` ticks after a blast; `ticks` of them are over.
    struct Shake {
        int ticks = 0;
        int length = 0;
    };

    virtual ~FlightView() = default;
    virtual SkyfrayEngine& world() = 0;
    virtual const InterfaceFonts& fonts() const = 0;
    virtual const InterfaceImages& images() const = 0;
    virtual ImageLoader imageLoader() const = 0;
    // Ticks flown since the run began.
    virtual int tickCount() const = 0;
    virtual Shake shake() const = 0;
    // A star of the heads-up display: 0 earned, 1 none to earn, 2 still to earn.
    virtual int starStatus(int star) = 0;
    // The assists in force (the steady camera keeps the horizon level).
    virtual const Assists& assists() const = 0;
};
