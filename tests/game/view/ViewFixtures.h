#pragma once

// The application on the packaged content, in process: the first mission
// loaded and flying, images decoded as bitmaps (without a drawing layer unless
// a test gives one), on a screen of the size the test asks for.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "framework/core/QContext.h"
#include "framework/input/QJoystick.h"
#include "game/app/Skyfray.h"
#include "game/objects/AirplaneObj.h"
#include "game/world/Config.h"
#include "platform/common/ContentFolder.h"
#include "support/FakeHost.h"
#include "support/StartedGame.h"

class MissionView {
public:
    explicit MissionView(int width = 1280, int height = 720,
                         SkyfrayEngine::Control control = SkyfrayEngine::Control::Rotate,
                         platform::DrawingLayer* drawing = nullptr, std::optional<platform::SafeArea> safe = {})
        : content(SKYFRAY_CONTENT_DIR, [this](std::string_view line) { host.log(line); }) {
        host.width = width;
        host.height = height;
        host.safe = safe.value_or(platform::SafeArea{0, 0, static_cast<float>(width), static_cast<float>(height)});
        preferences.setInt(SkyfrayEngine::KEY_CONTROL, control == SkyfrayEngine::Control::Joystick ? 1 : 0);
        game.start({.host = &host, .drawing = drawing, .preferences = &preferences, .content = &content});
    }

    Skyfray& operator*() { return *game; }
    Skyfray* operator->() { return game.get(); }
    AirplaneObj& player() { return *game->playerPlane(); }
    QPointF centreOf(int button) const {
        return game->controls().m_buttons[static_cast<size_t>(button)]->rect.center();
    }
    void touch(int finger, QTouchType type, QPointF at) { game->onTouch(finger, type, at.x, at.y); }
    void tap(int finger, QPointF at) {
        touch(finger, QTouchType::Down, at);
        touch(finger, QTouchType::Up, at);
    }
    // Holds the button down, or lets it go, as a finger of its own would.
    void hold(int button, bool held = true) {
        game->controls().setFingerButton(TouchControls::keyFinger(button), held ? button : TouchControls::ButtonIdNone);
    }
    // A frame of the shell: its keys, then its ticks.
    void frame(int ticks = 1) {
        game->onTick(ticks);
        host.endFrame();
    }

    FakeHost host;
    FakePreferences preferences;
    platform::ContentFolder content;
    StartedGame game;
};
