#include <algorithm>

#include "framework/services/QAnalytics.h"
#include "game/objects/AirplaneObj.h"
#include "game/objects/Weapon.h"
#include "game/world/SkyfrayEngine.h"

// The mission's objectives and its three stars. Star 0 is the main goal;
// stars 1 and 2 belong to optional groups, and star 2 also to the mission's
// restrictions ("nobombs", "noreload").

namespace {

bool contains(const SkyfrayEngine::ObjSet* set, Obj* obj) { return set && set->count(obj); }

void eraseFrom(SkyfrayEngine::ObjSet* set, Obj* obj) {
    if (set) set->erase(obj);
}

}  // namespace

int SkyfrayEngine::stars() { return static_cast<int>(std::count(missionStars.begin(), missionStars.end(), true)); }

int SkyfrayEngine::starBits() const {
    return (missionStars[0] ? 1 : 0) | (missionStars[1] ? 2 : 0) | (missionStars[2] ? 4 : 0);
}

int SkyfrayEngine::getTargetOptionalGroup(Obj* obj) const {
    for (int g = 0; g < 3; ++g) {
        if (contains(m_optionalTargetObjs[g], obj)) return g;
    }
    return -1;
}

bool SkyfrayEngine::isCompletedStar(int star) {
    for (const ObjSet* set : {m_destroyObjs, m_protectObjs}) {
        if (!set) continue;
        for (Obj* obj : *set) {
            const int group = getTargetOptionalGroup(obj);
            if (group == star || (star == 0 && group < 0)) return false;
        }
    }
    // A restriction is only kept or broken by the end of the mission.
    return !(star == 2 && !m_missionOptions.empty());
}

int SkyfrayEngine::completedStars() {
    int n = 0;
    for (int star = 0; star < 3; ++star) n += isCompletedStar(star);
    return n;
}

bool SkyfrayEngine::targetFailed(Obj* obj) {
    if (!obj) return false;
    const int before = stars();
    const int group = getTargetOptionalGroup(obj);
    if (group < 0) {
        missionStars = {false, false, false};
    } else {
        setOptionalFailed(group);
    }
    return stars() != before;
}

void SkyfrayEngine::setOptionalFailed(int group) {
    missionStars[group] = false;
    ObjSet* set = m_optionalTargetObjs[group];
    if (!set) return;
    // Removing targets never touches the optional sets, so the copy only
    // guards against a set that removeMissionTarget might grow one day.
    const std::vector<Obj*> members(set->begin(), set->end());
    for (Obj* obj : members) removeMissionTarget(obj);
    set->clear();
}

bool SkyfrayEngine::hasOptionalDestroyTargets(int group) const {
    const ObjSet* set = m_optionalTargetObjs[group];
    if (!m_destroyObjs || !set || set->empty()) return false;
    for (Obj* obj : *set) {
        if (m_destroyObjs->count(obj)) return true;
    }
    return false;
}

void SkyfrayEngine::removeMissionTarget(Obj* obj) {
    for (size_t i = 0; i < obj->children().size(); ++i) removeMissionTarget(obj->children()[i]);
    if (m_destroyObjs) {
        m_destroyObjs->erase(obj);
        eraseFrom(m_destroyStopObjs, obj);
    }
    if (m_protectObjs) {
        m_protectObjs->erase(obj);
        eraseFrom(m_protectReachObjs, obj);
        if (m_protectRescueObjs) {
            auto& list = *m_protectRescueObjs;
            list.erase(std::remove(list.begin(), list.end(), obj), list.end());
        }
    }
}

void SkyfrayEngine::onTargetReached(Obj* obj) {
    if (m_destroyStopObjs && contains(m_destroyObjs, obj)) {
        if (targetFailed(obj)) showMessage("Enemies reached the target!", true);
        if (stars() == 0) setFailed("");
    }
    if (contains(m_protectReachObjs, obj)) {
        showMessage("Allies reached the target!", true);
        removeMissionTarget(obj);
    }
}

void SkyfrayEngine::checkObjectives() {
    if (m_missionOptions.find("nobombs") == std::string::npos || !m_player) return;
    if (m_player->weapons.size() > 1 && m_player->weapons[0].ticks > 0) setOptionalFailed(2);
}

void SkyfrayEngine::applyNoReload() {
    for (int g = 0; g < 3; ++g) {
        if (hasOptionalDestroyTargets(g)) setOptionalFailed(g);
    }
    setOptionalFailed(2);
}

bool SkyfrayEngine::isMissionObjectivesAccomplished() const {
    if (m_destroyObjs && !m_destroyObjs->empty()) return false;
    if (m_protectReachObjs && !m_protectReachObjs->empty()) return false;
    if (!m_protectRescueObjs) return true;
    return std::all_of(m_protectRescueObjs->begin(), m_protectRescueObjs->end(),
                       [](Obj* obj) { return obj->parent() != nullptr; });
}

void SkyfrayEngine::setCompleted() {
    m_missionAccomplished = true;
    QAnalytics::logEvent("completedMission",
                         {{"level", getAnalyticsMissionString()}, {"stars", std::to_string(stars())}});
}

void SkyfrayEngine::setFailed(const std::string& text) {
    setMode(Mode::Failed);
    endText = text;
    QAnalytics::logEvent("failedMission", {{"level", getAnalyticsMissionString()}});
}
