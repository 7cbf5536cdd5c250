#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/models/ObjImage.h"

// What a mission file says of itself and what its flight has made of it:
// the briefing lines, the words of its end, its name on the screens, its
// restrictions and the player's machine as it started.
struct MissionRecord {
    std::string brief;
    std::vector<std::string> subBriefs;
    // Why the mission failed, shown on its end screen; empty otherwise.
    std::string endText;
    // "page-mission", as the screens show it.
    std::string levelName;
    // The restrictions ("nobombs", "noreload"); empty for none.
    std::string options;
    float maxPlayerHitpoints = 0;
    // Icons of the player's first two weapons.
    std::array<ObjImage, 2> weaponPixmaps{};
};
