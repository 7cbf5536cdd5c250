/*
 * Turns events in the world into changes of the three star flags in m_objectives, and from there
 * into messages and mission endings. A lost target clears all three stars, or only its group's
 * star if it belongs to an optional group, whose targets are then dropped too. Failing switches
 * the mode at once, while completing only sets a flag and leaves the flight running.
 */
#include <algorithm>

#include "framework/services/QAnalytics.h"
#include "game/objects/AirplaneObj.h"
#include "game/objects/Weapon.h"
#include "game/world/SkyfrayEngine.h"

// How the world's events reach the mission's objectives and stars, and the
// messages and endings they bring.

int SkyfrayEngine::stars() { return m_objectives.stars(); }

bool SkyfrayEngine::isCompletedStar(int star) { return m_objectives.isCompletedStar(star, !mission().options.empty()); }

int SkyfrayEngine::completedStars() { return m_objectives.completedStars(!mission().options.empty()); }

// Returns whether the star count changed, so a further loss after the star is gone brings no
// second message.
bool SkyfrayEngine::targetFailed(Obj* obj) {
    if (!obj) return false;
    const int before = stars();
    const int group = m_objectives.getTargetOptionalGroup(obj);
    if (group < 0) {
        m_objectives.missionStars = {false, false, false};
    } else {
        setOptionalFailed(group);
    }
    return stars() != before;
}

void SkyfrayEngine::setOptionalFailed(int group) {
    m_objectives.missionStars[group] = false;
    for (Obj* obj : m_objectives.takeOptionalGroup(group)) removeMissionTarget(obj);
}

void SkyfrayEngine::removeMissionTarget(Obj* obj) { m_objectives.removeTarget(obj); }

bool SkyfrayEngine::isMissionTarget(Obj* obj) {
    return m_objectives.isDestroyTarget(obj) || m_objectives.isProtectTarget(obj);
}

void SkyfrayEngine::onTargetReached(Obj* obj) {
    if (m_objectives.isStopTarget(obj) && !isMissionOver()) {
        if (targetFailed(obj)) showMessage("Enemies reached the target!", true);
        if (stars() == 0) setFailed("");
    }
    if (m_objectives.isReachTarget(obj)) {
        showMessage("Allies reached the target!", true);
        removeMissionTarget(obj);
    }
}

void SkyfrayEngine::checkObjectives() {
    if (mission().options.find("nobombs") == std::string::npos || !m_player) return;
    // Slot 0 is the weapon the bomb button fires in checkPlayer.
    if (m_player->weapons.size() > 1 && m_player->weapons[0].ticks > 0) setOptionalFailed(2);
}

void SkyfrayEngine::applyNoReload() {
    for (int g = 0; g < 3; ++g) {
        if (m_objectives.hasOptionalDestroyTargets(g)) setOptionalFailed(g);
    }
    // The third star goes even without destroy targets: with some in group 0 alone, stars 0 and 2
    // are lost and 1 stays.
    setOptionalFailed(2);
}

void SkyfrayEngine::setCompleted() {
    // Keeps onTick from completing the mission again in the next batch.
    m_missionAccomplished = true;
    QAnalytics::logEvent("completedMission",
                         {{"level", getAnalyticsMissionString()}, {"stars", std::to_string(stars())}});
}

void SkyfrayEngine::setFailed(const std::string& text) {
    setMode(Mode::Failed);
    mission().endText = text;
    QAnalytics::logEvent("failedMission", {{"level", getAnalyticsMissionString()}});
}
