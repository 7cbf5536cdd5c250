/*
 * Tracks which objects a mission still wants destroyed, protected, reached or rescued, and derives
 * the win and the stars from what is left. addTarget sorts an object into the sets by its mission
 * text, removeTarget and deliver take it out again, and the query methods look only at the
 * remainder. One object may sit in several sets at once: a stop target is also a destroy target,
 * and a reach or rescue target is also a protected one.
 */
#include "game/mission/MissionObjectives.h"

#include <algorithm>

#include "game/objects/Obj.h"

namespace {

bool startsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

bool containsWord(const std::string& text, std::string_view word) { return text.find(word) != std::string::npos; }

// The set, made empty the first time the mission names its kind.
template <typename T>
T& ensure(std::optional<T>& set) {
    if (!set) set.emplace();
    return *set;
}

void eraseFrom(std::optional<MissionObjectives::ObjSet>& set, Obj* obj) {
    if (set) set->erase(obj);
}

void eraseFrom(std::optional<std::vector<Obj*>>& list, Obj* obj) {
    if (list) list->erase(std::remove(list->begin(), list->end(), obj), list->end());
}

}  // namespace

void MissionObjectives::reset() {
    m_destroyObjs.reset();
    m_destroyStopObjs.reset();
    m_protectObjs.reset();
    m_protectReachObjs.reset();
    m_protectRescueObjs.reset();
    // The group sets are made present but empty here, while the kind sets above go back to unset.
    for (std::optional<ObjSet>& set : m_optionalTargetObjs) set.emplace();
    missionStars = {true, true, true};
}

void MissionObjectives::addTarget(Obj* obj, const std::string& mission, int optionalGroup) {
    if (startsWith(mission, "destroy")) {
        ensure(m_destroyObjs).insert(obj);
        if (containsWord(mission, ":stop")) ensure(m_destroyStopObjs).insert(obj);
    } else if (startsWith(mission, "protect")) {
        ensure(m_protectObjs).insert(obj);
        if (containsWord(mission, ":reach")) {
            ensure(m_protectReachObjs).insert(obj);
        } else if (containsWord(mission, ":rescue")) {
            ensure(m_protectRescueObjs).push_back(obj);
        }
    }
    // The group does not depend on the mission text, so an object that is neither kind of target
    // can still be a member.
    if (optionalGroup >= 0 && optionalGroup < 3) ensure(m_optionalTargetObjs[optionalGroup]).insert(obj);
}

void MissionObjectives::removeTarget(Obj* obj) {
    // Children go first, each with its own descendants. The optional groups are left alone, so a
    // removed object keeps its group until takeOptionalGroup empties it.
    for (size_t i = 0; i < obj->children().size(); ++i) removeTarget(obj->children()[i]);
    if (m_destroyObjs) {
        m_destroyObjs->erase(obj);
        eraseFrom(m_destroyStopObjs, obj);
    }
    if (m_protectObjs) {
        m_protectObjs->erase(obj);
        eraseFrom(m_protectReachObjs, obj);
        eraseFrom(m_protectRescueObjs, obj);
    }
}

void MissionObjectives::deliver(Obj* obj) {
    eraseFrom(m_protectObjs, obj);
    eraseFrom(m_protectRescueObjs, obj);
}

int MissionObjectives::getTargetOptionalGroup(Obj* obj) const {
    for (int g = 0; g < 3; ++g) {
        if (contains(m_optionalTargetObjs[g], obj)) return g;
    }
    return -1;
}

bool MissionObjectives::hasOptionalDestroyTargets(int group) const {
    // The index is not checked, so group must be 0 to 2.
    const std::optional<ObjSet>& set = m_optionalTargetObjs[group];
    if (!m_destroyObjs || !set || set->empty()) return false;
    for (Obj* obj : *set) {
        if (m_destroyObjs->count(obj)) return true;
    }
    return false;
}

std::vector<Obj*> MissionObjectives::takeOptionalGroup(int group) {
    std::optional<ObjSet>& set = m_optionalTargetObjs[group];
    if (!set) return {};
    std::vector<Obj*> members(set->begin(), set->end());
    set->clear();
    return members;
}

int MissionObjectives::stars() const {
    return static_cast<int>(std::count(missionStars.begin(), missionStars.end(), true));
}

int MissionObjectives::starBits() const {
    // With stars 0 and 2 still in play this gives 1 | 4 = 5.
    return (missionStars[0] ? 1 : 0) | (missionStars[1] ? 2 : 0) | (missionStars[2] ? 4 : 0);
}

bool MissionObjectives::isCompletedStar(int star, bool restricted) const {
    for (const std::optional<ObjSet>* set : {&m_destroyObjs, &m_protectObjs}) {
        if (!*set) continue;
        for (Obj* obj : **set) {
            const int group = getTargetOptionalGroup(obj);
            // A remaining target in group 1 holds back star 1 only; one in no group (-1) holds
            // back star 0, as does one in group 0.
            if (group == star || (star == 0 && group < 0)) return false;
        }
    }
    return !(star == 2 && restricted);
}

int MissionObjectives::completedStars(bool restricted) const {
    int n = 0;
    for (int star = 0; star < 3; ++star) n += isCompletedStar(star, restricted);
    return n;
}

bool MissionObjectives::isAccomplished() const {
    if (m_destroyObjs && !m_destroyObjs->empty()) return false;
    if (m_protectReachObjs && !m_protectReachObjs->empty()) return false;
    if (!m_protectRescueObjs) return true;
    // A passenger with a parent counts as rescued. A list emptied by deliver passes too, since
    // all_of is true for no elements.
    return std::all_of(m_protectRescueObjs->begin(), m_protectRescueObjs->end(),
                       [](Obj* obj) { return obj->parent() != nullptr; });
}
