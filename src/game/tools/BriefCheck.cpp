/*
 * Compares each of the three stars' brief lines with the kinds of target that star holds, and
 * reports at most one problem per star, listing all the kinds left out. It reads the objectives
 * and brief lines from the game, so the mission must be loaded first.
 */
#include "game/tools/BriefCheck.h"

#include <vector>

#include "game/app/Skyfray.h"
#include "game/screens/TargetKinds.h"

void BriefCheck::checkBriefsNameTargets(Skyfray& game, const std::string& file,
                                        const std::function<void(const std::string&)>& problem) {
    for (int star = 0; star < 3; ++star) {
        const std::vector<std::string> kinds = TargetKinds::kindsOfStar(game.objectives(), star);
        if (kinds.empty()) continue;
        const size_t index = static_cast<size_t>(star);
        // A star with no line of its own is compared with an empty brief instead of reading past
        // the end.
        const std::string brief =
            index < game.mission().subBriefs.size() ? game.mission().subBriefs[index] : std::string();
        std::string missing;
        size_t named = 0;
        for (const std::string& kind : kinds) {
            if (TargetKinds::isNamedIn(brief, kind)) {
                ++named;
            } else {
                missing += (missing.empty() ? "" : ", ") + TargetKinds::name(kind);
            }
        }
        if (named < kinds.size())
            problem(file + ": brief2 " + std::to_string(star + 1) + ": names " + std::to_string(named) + " of the " +
                    std::to_string(kinds.size()) + " kinds of target of its star (not named: " + missing + ")");
    }
}
