/*
 * Checks a loaded mission and a campaign's pages, passing each finding as one line of text to the
 * problem callback. Checking goes on after a finding, so one run can report many.
 * checkLoadedMission runs three independent passes over the game's state: positions, briefs and
 * optional targets. checkPages needs no game: it works from the campaign's pages and from which
 * mission files can be opened.
 */
#include "game/tools/CampaignCheck.h"

#include "framework/data/QFile.h"
#include "game/ai/Enemy.h"
#include "game/app/Skyfray.h"
#include "game/models/Model.h"
#include "game/objects/ShooterObj.h"
#include "game/progress/CampaignFile.h"

namespace CampaignCheck {

namespace {

// Cuts the fraction off towards zero, so 99.9 is reported as 99.
std::string number(float x) { return std::to_string(int(x)); }

void checkPositions(Skyfray& game, const std::string& file, const Problem& problem) {
    const float width = game.terrain().worldWidth();
    // The right end is already outside, as in Terrain's own queries, which read x = width as 0.
    auto outside = [width](float x) { return x < 0 || x >= width; };
    for (Obj* obj : game.objs()) {
        if (obj->parent() || !outside(obj->pos().x)) continue;
        problem(file + ": object: \"" + obj->model()->name + "\" at x " + number(obj->pos().x) +
                " is off the terrain (0 to " + number(width) + ")");
    }
    for (Enemy* enemy : game.enemies()) {
        if (!enemy->hasTargetPosition()) continue;
        // A route to one end point (x1 = x2) is named once.
        const float ends[] = {enemy->x1, enemy->x2};
        for (int i = 0; i < (enemy->x1 == enemy->x2 ? 1 : 2); ++i) {
            if (outside(ends[i]))
                problem(file + ": object: the route of \"" + enemy->obj()->model()->name + "\" ends at x " +
                        number(ends[i]) + ", off the terrain");
        }
    }
}

// Whether star g has anything to earn: star 0 always, the others their
// optional group, and star 2 also the mission's restrictions.
bool starExists(Skyfray& game, int g) {
    if (g == 0) return true;
    // The group may be null as well as empty; either way it gives the star nothing to earn.
    const auto& group = game.objectives().m_optionalTargetObjs[size_t(g)];
    if (group && !group->empty()) return true;
    return g == 2 && !game.mission().options.empty();
}

void checkBriefs(Skyfray& game, const std::string& file, const Problem& problem) {
    if (game.mission().brief.empty()) problem(file + ": brief: missing (the title of the mission screens)");
    for (int g = 0; g < 3; ++g) {
        // Lines are matched to stars by position: with one line in subBriefs, star 1 is covered,
        // and stars 2 and 3 are reported if they exist.
        if (starExists(game, g) && size_t(g) >= game.mission().subBriefs.size())
            problem(file + ": brief2: star " + std::to_string(g + 1) + " has no line telling what earns it");
    }
    // Only the first layout's characters are consulted, for the title and the brief lines alike.
    const std::string chars = Skyfray::fontLayouts(1)[0].chars;
    std::vector<std::string> texts = game.mission().subBriefs;
    texts.push_back(game.mission().brief);
    for (const std::string& text : texts) {
        for (char c : text) {
            // A space passes without being looked up in the font.
            if (c != ' ' && chars.find(c) == std::string::npos) {
                problem(file + ": brief: \"" + text + "\" has '" + std::string(1, c) + "', which the font lacks");
                // One report per text is enough, however many characters are lacking.
                break;
            }
        }
    }
}

void checkOptionalTargets(Skyfray& game, const std::string& file, const Problem& problem) {
    const MissionObjectives& objectives = game.objectives();
    // The options are one string searched for the word; finding it ends the check for all three
    // groups.
    if (game.mission().options.find("noreload") != std::string::npos) return;
    for (int g = 0; g < 3; ++g) {
        const auto& group = objectives.m_optionalTargetObjs[size_t(g)];
        if (!group) continue;
        for (Obj* obj : *group) {
            // Only a target that must be destroyed and has no stop can hold the mission open; any
            // other object in the group passes.
            if (objectives.isDestroyTarget(obj) && !objectives.isStopTarget(obj))
                problem(file + ": object: optional \"" + obj->model()->name + "\" at x " + number(obj->pos().x) +
                        " can be neither given up nor get away: without \"noreload\" or \":stop\" the mission "
                        "cannot end unless it is destroyed");
        }
    }
}

}  // namespace

// The passes share no results, so their order decides only the order of the reports.
void checkLoadedMission(Skyfray& game, const std::string& file, const Problem& problem) {
    checkPositions(game, file, problem);
    checkBriefs(game, file, problem);
    checkOptionalTargets(game, file, problem);
}

void checkPages(const CampaignFile& campaign, int campaignId, const Problem& problem) {
    const std::string file = CampaignFile::fileName(campaignId);
    // File names count campaign, page and mission from 1, but the folder uses the id itself: id 0
    // gives "mission/0/1-", and its second page's sixth mission is "mission/0/1-2-6.xml".
    const std::string prefix = "mission/" + std::to_string(campaignId) + "/" + std::to_string(campaignId + 1) + "-";
    for (size_t p = 0; p < campaign.pages.size(); ++p) {
        const auto& missions = campaign.pages[p].missions;
        const std::string page = file + ": page " + std::to_string(p + 1);
        for (size_t m = 0; m < missions.size(); ++m) {
            const CampaignFile::Mission& pin = missions[m];
            // Pin positions are fractions of the map image, with both edges allowed.
            if (pin.x < 0 || pin.x > 1 || pin.y < 0 || pin.y > 1)
                problem(page + ": mission " + std::to_string(m + 1) + ": pin off the map image");
        }
        // Only the number right after the page's last mission is tried: with five missions on the
        // page that is 6, and a file numbered 7 alone would go unnoticed.
        const std::string next = prefix + std::to_string(p + 1) + "-" + std::to_string(missions.size() + 1) + ".xml";
        if (QFile::open(next)) problem(next + ": mission: on no page of the campaign map, so never reached");
    }
    // The same test for a whole page: the first mission of the page after the last. A campaign
    // without pages tries page 1.
    const std::string nextPage = prefix + std::to_string(campaign.pages.size() + 1) + "-1.xml";
    if (QFile::open(nextPage)) problem(nextPage + ": mission: on no page of the campaign map, so never reached");
}

}  // namespace CampaignCheck
