/*
 * Gives the game a gravity reading from a real accelerometer when one answers, or else from the
 * keys and controller sticks. The constructor opens the first accelerometer it can, while a
 * controller is looked for only by the calls that need one. For that reason const methods may
 * open, close and replace m_controller.
 */
#include "platform/sdl/DesktopSensors.h"

#include <algorithm>
#include <cmath>

#include "platform/common/Tilt.h"

namespace platform {

namespace {

// Looking for a newly plugged controller every frame would cost a scan of
// every joystick; twice a second is quick enough for a person.
constexpr int FRAMES_BETWEEN_SCANS = 30;

float stickAxis(SDL_GameController* controller, SDL_GameControllerAxis axis) {
    if (!controller) return 0;
    // SDL axes run from -32768 to 32767, so the quotient lies between about -1 and 1.
    return stickPastDeadZone(SDL_GameControllerGetAxis(controller, axis) / 32767.0f);
}

int keyPair(const Uint8* keys, SDL_Scancode positive, SDL_Scancode negative) {
    return (keys[positive] ? 1 : 0) - (keys[negative] ? 1 : 0);
}

}  // namespace

DesktopSensors::DesktopSensors() {
    m_initialised = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) == 0;
    if (!m_initialised) return;
    // An accelerometer that fails to open leaves m_sensor null, and the loop goes on to the next.
    for (int i = 0; i < SDL_NumSensors() && !m_sensor; ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) m_sensor = SDL_SensorOpen(i);
    }
}

DesktopSensors::~DesktopSensors() {
    // Devices are closed before the subsystems they belong to shut down.
    if (m_controller) SDL_GameControllerClose(m_controller);
    if (m_sensor) SDL_SensorClose(m_sensor);
    if (m_initialised) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

Acceleration DesktopSensors::virtualTilt(int noseKeys, int depthKeys, float noseStick, float depthStick) {
    // The platform:: is needed: the bare name would find this member, which would call itself
    // without end.
    return platform::virtualTilt(noseKeys, depthKeys, noseStick, depthStick);
}

std::optional<Acceleration> DesktopSensors::accelerometer() const {
    if (auto real = realReading()) return real;
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    SDL_GameController* pad = controller();
    return virtualTilt(keyPair(keys, SDL_SCANCODE_UP, SDL_SCANCODE_DOWN),
                       keyPair(keys, SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_PAGEUP),
                       stickAxis(pad, SDL_CONTROLLER_AXIS_LEFTY), stickAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY));
}

std::optional<Acceleration> DesktopSensors::realReading() const {
    float data[3] = {0, 0, 0};
    if (!m_sensor || SDL_SensorGetData(m_sensor, data, 3) != 0) return std::nullopt;
    // SDL measures the push that holds the device up, in m/s²; the game
    // expects gravity itself, in g: a phone lying face up reads z = -1.
    return Acceleration{-data[0] / SDL_STANDARD_GRAVITY, -data[1] / SDL_STANDARD_GRAVITY,
                        -data[2] / SDL_STANDARD_GRAVITY};
}

SDL_GameController* DesktopSensors::controller() const {
    if (m_controller && SDL_GameControllerGetAttached(m_controller)) return m_controller;
    if (m_controller) {
        SDL_GameControllerClose(m_controller);
        m_controller = nullptr;
    }
    // The count falls with each call that gets here. At 0 a call scans at once and sets it to 30;
    // if nothing is found, the next 30 calls return null and the one after scans again.
    if (!m_initialised || m_framesUntilScan-- > 0) return nullptr;
    m_framesUntilScan = FRAMES_BETWEEN_SCANS;
    for (int i = 0; i < SDL_NumJoysticks() && !m_controller; ++i) {
        if (SDL_IsGameController(i)) m_controller = SDL_GameControllerOpen(i);
    }
    return m_controller;
}

}  // namespace platform
