#pragma once

// The fixture campaign under tests/fixtures/missions, flown in-process by the
// real application with its real image-size loader: a home base of three land
// tiles (x 0 ... 1200, base area 0 ... 800), a field of four land tiles
// tagged "field" (1200 ... 2800), a transition tile and two sea tiles, at
// scale 2 (1280 x 720).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/QContext.h"
#include "framework/shell/QRandom.h"
#include "game/app/Skyfray.h"
#include "game/objects/AirplaneObj.h"
#include "game/screens/GameMenuMsg.h"
#include "game/world/FixtureContent.h"
#include "support/FakeHost.h"
#include "support/StartedGame.h"

class RecordingAnalytics : public platform::Analytics {
public:
    void logEvent(std::string_view name, const std::vector<std::pair<std::string, std::string>>& values) override {
        std::string line(name);
        for (const auto& [key, value] : values) line += " " + key + "=" + value;
        events.push_back(line);
    }
    std::vector<std::string> events;
};

class MissionTest : public testing::Test {
protected:
    static constexpr int HOME_X = 300;  // where the player starts, world pixels

    MissionTest() {
        addFolder(content, std::string(SKYFRAY_FIXTURES) + "/missions");
        start(nullptr);
    }
    // The game started afresh, reading its tilt from `sensors` from now on.
    void startSteeredBy(platform::Sensors& sensors) { start(&sensors); }

    // The pause or result screen on show, or null.
    GameMenuMsg* shownGameMenu() const { return dynamic_cast<GameMenuMsg*>(game->menus().getShownMsg().get()); }

    void start(platform::Sensors* sensors) {
        game.start({.host = &host,
                    .preferences = &preferences,
                    .content = &content,
                    .sensors = sensors,
                    .analytics = &analytics});
        game->progress().setPageSizes({Value{9}, Value{5}});
    }

    // Loads campaign 0, page 0, mission m (from 0) and starts flying.
    bool fly(int mission, int page = 0) {
        game->setMission(0, CampaignProgress::getMissionId(page, mission));
        return game->startMission();
    }
    AirplaneObj& player() { return *game->playerPlane(); }
    void holdBrake(bool held = true) { hold(TouchControls::ButtonIdSlow, held); }
    // Holds the button down, or lets it go, as a finger of its own would.
    void hold(int button, bool held = true) {
        game->controls().setFingerButton(TouchControls::keyFinger(button), held ? button : TouchControls::ButtonIdNone);
    }
    // Runs batches of one tick until the mode leaves Play or `ticks` ran.
    void runUntilEnd(int ticks) {
        for (int i = 0; i < ticks && game->mode() == SkyfrayEngine::Mode::Play; ++i) game->onTick(1);
    }
    void run(int ticks) {
        for (int i = 0; i < ticks; ++i) game->onTick(1);
    }
    // The objects of a model in the live list, in drawing order.
    std::vector<Obj*> objsOf(const std::string& modelName) {
        std::vector<Obj*> found;
        for (Obj* obj : game->objs()) {
            if (obj->model()->name == modelName) found.push_back(obj);
        }
        return found;
    }
    void kill(Obj* obj) {
        static_cast<HitObj*>(obj)->setHitpoints(0);
        run(1);
    }
    bool logged(const std::string& part) const {
        for (const std::string& line : host.logLines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    int status(int mission) { return game->progress().getMissionStatus(0, mission); }

    FakeHost host;
    FakeContent content;
    FakePreferences preferences;
    RecordingAnalytics analytics;
    StartedGame game;
};
