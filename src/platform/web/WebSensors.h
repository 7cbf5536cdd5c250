#pragma once

#include <optional>

#include "platform/host.h"

namespace platform {

class WebInput;

// The browser's tilt sensor: DeviceMotion readings where the device has a
// motion sensor (and, on iOS, the player allowed it on the first tap);
// otherwise a virtual device tilted by the arrow and page keys and a game
// controller's sticks (left stick: the nose, right stick: toward or away from
// the viewer), as on the desktop. Always a reading, so the game offers tilt
// steering from the start: the first motion event may come only after a tap.
class WebSensors : public Sensors {
public:
    explicit WebSensors(const WebInput& input);
    ~WebSensors() override;
    WebSensors(const WebSensors&) = delete;
    WebSensors& operator=(const WebSensors&) = delete;

    std::optional<Acceleration> accelerometer() const override;
    bool gameControllerConnected() const override { return m_controllerConnected; }

    // Reads the controllers; once a frame, before the game runs.
    void sampleControllers();
    void motion(double x, double y, double z);

private:
    const WebInput& m_input;
    std::optional<Acceleration> m_motion;
    float m_noseStick = 0, m_depthStick = 0;
    // A controller in the standard layout, which is the only one that steers.
    bool m_controllerConnected = false;
};

}  // namespace platform
