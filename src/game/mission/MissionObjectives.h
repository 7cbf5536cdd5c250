#pragma once

#include <array>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

class Obj;

// The mission's targets and its three stars. Star 0 is the main goal; stars
// 1 and 2 belong to optional groups, and star 2 also to the mission's
// restrictions ("nobombs", "noreload"). A kind of target the mission never
// names stays unset, which is not the same as all of them being gone.
class MissionObjectives {
public:
    using ObjSet = std::unordered_set<Obj*>;

    // Back to a mission with no targets and every star still to win.
    void reset();
    // Records obj as the target its mission attribute names ("destroy",
    // "destroy:stop", "protect:reach", "protect:rescue"), in optional group
    // optionalGroup when that is 0 to 2.
    void addTarget(Obj* obj, const std::string& mission, int optionalGroup);
    // obj stops being any kind of target, with its descendants.
    void removeTarget(Obj* obj);
    // A rescued passenger was delivered home: it needs protecting no more.
    void deliver(Obj* obj);

    bool isDestroyTarget(Obj* obj) const { return contains(m_destroyObjs, obj); }
    bool isProtectTarget(Obj* obj) const { return contains(m_protectObjs, obj); }
    bool isStopTarget(Obj* obj) const { return m_destroyStopObjs && isDestroyTarget(obj); }
    bool isReachTarget(Obj* obj) const { return contains(m_protectReachObjs, obj); }
    // The optional group (0 to 2) obj belongs to, or -1.
    int getTargetOptionalGroup(Obj* obj) const;
    bool hasOptionalDestroyTargets(int group) const;
    // The members of an optional group, which is emptied.
    std::vector<Obj*> takeOptionalGroup(int group);

    int stars() const;
    // The stars still in play as status bits: star g is bit g.
    int starBits() const;
    // Star `star` has no targets left; a restriction (restricted true) is
    // only kept or broken by the end of the mission.
    bool isCompletedStar(int star, bool restricted) const;
    int completedStars(bool restricted) const;
    // Every target destroyed, reached or rescued.
    bool isAccomplished() const;

    std::optional<ObjSet> m_destroyObjs;
    std::optional<ObjSet> m_destroyStopObjs;
    std::optional<ObjSet> m_protectObjs;
    std::optional<ObjSet> m_protectReachObjs;
    std::optional<std::vector<Obj*>> m_protectRescueObjs;
    std::array<std::optional<ObjSet>, 3> m_optionalTargetObjs{};
    std::array<bool, 3> missionStars{true, true, true};

private:
    static bool contains(const std::optional<ObjSet>& set, Obj* obj) { return set && set->count(obj) != 0; }
};
