/*
 * Turns the browser's motion events and gamepads into the one acceleration the game steers by. The
 * constructor registers a callback that passes usable readings to `motion`, which turns them into
 * the game's axes and keeps the latest. Once one has arrived, `accelerometer` returns only that;
 * until then it builds a virtual tilt from held keys and the sticks as `sampleControllers` last
 * left them.
 */
#include "platform/web/WebSensors.h"

#include <emscripten/html5.h>

#include <cmath>
#include <cstring>

#include "platform/common/Tilt.h"
#include "platform/web/MotionFrame.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebPage.h"

namespace platform {

namespace {

// The standard layout's stick axes: left stick x, y, right stick x, y.
constexpr int LEFT_STICK_Y = 1;
constexpr int RIGHT_STICK_Y = 3;

EM_BOOL onMotion(int, const EmscriptenDeviceMotionEvent* event, void* sensors) {
    // Emscripten's html5 library leaves `supportedFields` unfilled, so the
    // reading itself tells: a missing one arrives as NaN.
    const double x = event->accelerationIncludingGravityX, y = event->accelerationIncludingGravityY,
                 z = event->accelerationIncludingGravityZ;
    // Desktop browsers send motion events without a sensor behind them.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || (x == 0 && y == 0 && z == 0)) return EM_FALSE;
    // The user data is the `this` that the constructor registered.
    static_cast<WebSensors*>(sensors)->motion(x, y, z);
    return EM_FALSE;
}

}  // namespace

WebSensors::WebSensors(const WebInput& input) : m_input(input) {
    emscripten_set_devicemotion_callback(this, EM_FALSE, onMotion);
}

// The browser side holds a raw pointer to this object, so the callback has to go before the object
// does.
WebSensors::~WebSensors() { emscripten_set_devicemotion_callback(nullptr, EM_FALSE, nullptr); }

// The screen angle is asked for at each event, so a reading follows the screen when it turns.
void WebSensors::motion(double x, double y, double z) { m_motion = gameAccelerationOf(x, y, z, page::screenAngle()); }

std::optional<Acceleration> WebSensors::accelerometer() const {
    if (m_motion) return m_motion;
    return virtualTilt(m_input.heldKeys("Up", "Down"), m_input.heldKeys("PageDown", "PageUp"), m_noseStick,
                       m_depthStick);
}

void WebSensors::sampleControllers() {
    // Cleared before anything can fail: an unplugged controller then leaves centred sticks, not
    // its last deflection.
    m_noseStick = m_depthStick = 0;
    m_controllerConnected = false;
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int count = emscripten_get_num_gamepads();
    for (int i = 0; i < count; ++i) {
        EmscriptenGamepadEvent pad;
        if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected) continue;
        // Index 3 is the highest axis read, so a pad needs at least four.
        if (std::strcmp(pad.mapping, "standard") != 0 || pad.numAxes <= RIGHT_STICK_Y) continue;
        m_noseStick = stickPastDeadZone(static_cast<float>(pad.axis[LEFT_STICK_Y]));
        m_depthStick = stickPastDeadZone(static_cast<float>(pad.axis[RIGHT_STICK_Y]));
        m_controllerConnected = true;
        // The first suitable pad wins; sticks of several are not mixed.
        return;
    }
}

}  // namespace platform
