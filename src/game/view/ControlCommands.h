#pragma once

class QAccelerometer;

// What the touch controls and the desktop keys ask of the application beyond
// steering the plane: the pause menu, flying the mission again, the sound
// coming back after a pause, and the tilt sensor.
class ControlCommands {
public:
    virtual ~ControlCommands() = default;
    virtual void openPauseMenu() = 0;
    // Flies the mission again, through its start screen.
    virtual void restartMission() = 0;
    // The mission goes on after its start screen or a pause: its sounds too.
    virtual void resumeSound() = 0;
    // True while a screen is up: the keys then hold no buttons.
    virtual bool menusShown() const = 0;
    // The tilt sensor, or null on a device without one.
    virtual QAccelerometer* accelerometer() = 0;
};
