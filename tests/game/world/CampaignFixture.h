#pragma once

// The real campaign, as built into the content folder, flown in-process by
// the real application at 1280 x 720 (scale 2). The content is read once for
// the whole test program.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/QContext.h"
#include "framework/data/QXmlObject.h"
#include "framework/shell/QRandom.h"
#include "game/app/Skyfray.h"
#include "game/models/WeaponModel.h"
#include "game/objects/AirplaneObj.h"
#include "game/objects/ShotObj.h"
#include "game/progress/CampaignFile.h"
#include "game/world/FixtureContent.h"
#include "support/FakeHost.h"
#include "support/StartedGame.h"

struct CampaignMission {
    int page = 0;     // from 0
    int mission = 0;  // from 0
    std::string name() const { return "0-" + std::to_string(page + 1) + "-" + std::to_string(mission + 1); }
};

inline void PrintTo(const CampaignMission& m, std::ostream* out) { *out << m.name(); }

// The missions the built campaign file lists, read straight from the disk:
// a test's list of cases is needed before any game exists.
inline std::vector<CampaignMission> campaignMissions() {
    std::ifstream in(std::string(SKYFRAY_CONTENT_DIR) + "/mission/0/1.xml", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<CampaignMission> all;
    int page = 0;
    for (const QXmlObject& pageXml : QXmlObject::read(text).objects) {
        if (pageXml.name != "page") continue;
        int mission = 0;
        for (const QXmlObject& child : pageXml.objects) {
            if (child.name == "mission") all.push_back(CampaignMission{page, mission++});
        }
        ++page;
    }
    return all;
}

class CampaignFixture {
public:
    static constexpr int FPS = 60;

    CampaignFixture() {
        game.start({.host = &host, .preferences = &preferences, .content = &builtContent()});
        if (std::optional<CampaignFile> campaign = CampaignFile::load(0)) {
            for (const CampaignFile::Page& page : campaign->pages)
                game->progress().addPage(int32_t(page.missions.size()));
        }
    }
    // Flies the mission from its start with fresh preferences, but for the
    // stored switches given.
    bool fly(const CampaignMission& m, const std::map<std::string, int32_t>& stored = {}) {
        preferences.ints = stored;
        game->controls().releaseAll();
        game->setMission(0, CampaignProgress::getMissionId(m.page, m.mission));
        if (!game->startMission()) return false;
        homeX = player().pos().x;
        return true;
    }

    AirplaneObj& player() { return *game->playerPlane(); }
    int status(const CampaignMission& m) {
        return game->progress().getMissionStatus(0, CampaignProgress::getMissionId(m.page, m.mission));
    }
    // Holds the button down, or lets it go, as a finger of its own would.
    void hold(int button, bool held = true) {
        game->controls().setFingerButton(TouchControls::keyFinger(button), held ? button : TouchControls::ButtonIdNone);
    }
    bool playing() const { return game->mode() == SkyfrayEngine::Mode::Play; }

    // Puts the player at rest on its wheels at x.
    void standAt(float x) {
        player().m_tyresDown = 1;
        player().speed = PointF3(0, 0, 0);
        player().setPos(PointF3(x, game->groundHeight(x) - player().height(), 0));
        player().setAngle(0);
    }
    // Puts the player high over x, flying its way.
    void flyAt(float x) {
        player().setPos(PointF3(x, -700 * game->scale(), 0));
        player().speed = PointF3(6 * player().direction(), 0, 0);
    }

    static FakeContent& builtContent() {
        static FakeContent content = [] {
            FakeContent built;
            addFolder(built, SKYFRAY_CONTENT_DIR);
            return built;
        }();
        return content;
    }

    FakeHost host;
    FakePreferences preferences;
    StartedGame game;
    float homeX = 0;
};
