#pragma once

#include <SDL.h>

#include "platform/common/Tilt.h"
#include "platform/host.h"

namespace platform {

// The desktop's tilt sensor. A device with a real accelerometer (a tablet
// or convertible, through SDL's sensor API) reports that; otherwise the tilt
// is virtual, made from the keys and a game controller, so tilt steering is
// playable without tilting anything:
//   Up / Down arrows, or the controller's left stick up and down: tilt the
//   nose up or down;
//   Page Down / Page Up, or the right stick down and up: tip the plane
//   toward or away from the viewer.
// The virtual reading goes through the same filter as a real one.
class DesktopSensors : public Sensors {
public:
    DesktopSensors();
    ~DesktopSensors() override;
    DesktopSensors(const DesktopSensors&) = delete;
    DesktopSensors& operator=(const DesktopSensors&) = delete;

    std::optional<Acceleration> accelerometer() const override;
    bool gameControllerConnected() const override { return controller() != nullptr; }

    // How far a held key or a full stick tilts the virtual device, radians.
    static constexpr float KEY_TILT = VIRTUAL_KEY_TILT;
    static constexpr float STICK_TILT = VIRTUAL_STICK_TILT;

    // The virtual tilt for keys held (+1 for Up or Page Down, -1 for Down or
    // Page Up, 0 for neither or both) and stick axes (-1 to 1, up negative,
    // as SDL reports them).
    static Acceleration virtualTilt(int noseKeys, int depthKeys, float noseStick, float depthStick);

private:
    std::optional<Acceleration> realReading() const;
    SDL_GameController* controller() const;

    bool m_initialised = false;
    SDL_Sensor* m_sensor = nullptr;
    mutable SDL_GameController* m_controller = nullptr;
    mutable int m_framesUntilScan = 0;
};

}  // namespace platform
