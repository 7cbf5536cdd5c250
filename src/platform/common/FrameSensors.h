#pragma once

#include <optional>

#include "platform/host.h"

namespace platform {

// The sensors as the game sees them: read from the device once a frame, when
// the frame's input is in, and the same all through the frame. A recording
// then holds exactly the readings the game was given.
class FrameSensors : public Sensors {
public:
    void setSource(const Sensors* source) { m_source = source; }
    void sample() { m_reading = m_source ? m_source->accelerometer() : std::nullopt; }
    std::optional<Acceleration> accelerometer() const override { return m_reading; }

private:
    const Sensors* m_source = nullptr;
    std::optional<Acceleration> m_reading;
};

}  // namespace platform
