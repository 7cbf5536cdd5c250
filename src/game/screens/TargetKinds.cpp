#include "game/screens/TargetKinds.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

#include "game/mission/MissionObjectives.h"
#include "game/models/Model.h"
#include "game/objects/Obj.h"

namespace {

struct KnownKind {
    const char* id;
    const char* name;
    const char* otherName;  // another way a brief may say it, or ""
};

// Kinds whose id does not read as their name.
constexpr std::array<KnownKind, 4> KNOWN{{
    {"gun/aa", "AA gun", "anti-aircraft gun"},
    {"gun/artillery", "artillery gun", "artillery"},
    {"ship/cargo", "supply ship", "cargo ship"},
    {"airplane/ally", "friendly plane", "our plane"},
}};

const KnownKind* known(const std::string& id) {
    for (const KnownKind& kind : KNOWN)
        if (id == kind.id) return &kind;
    return nullptr;
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The group a target counts for: its optional group, else the main star.
int starOf(const MissionObjectives& objectives, Obj* obj) {
    return std::max(objectives.getTargetOptionalGroup(obj), 0);
}

// A part carried by another target (the jeep on a landing craft) goes with
// its carrier and is not a kind of its own to the player.
bool isCarried(const MissionObjectives& objectives, Obj* obj) {
    Obj* carrier = obj->parent();
    return carrier && (objectives.isDestroyTarget(carrier) || objectives.isProtectTarget(carrier));
}

void count(const MissionObjectives& objectives, std::map<const Model*, int>& counts, Obj* obj) {
    if (obj && obj->model() && !isCarried(objectives, obj)) ++counts[obj->model()];
}

}  // namespace

std::string TargetKinds::name(const std::string& modelId) {
    if (const KnownKind* kind = known(modelId)) return kind->name;
    std::string last = modelId.substr(modelId.rfind('/') + 1);
    std::replace(last.begin(), last.end(), '_', ' ');
    return last;
}

bool TargetKinds::isNamedIn(const std::string& text, const std::string& modelId) {
    // A plural only adds letters ("guns", "fuel tanks"), so finding the
    // singular finds both.
    const std::string haystack = lower(text);
    if (haystack.find(lower(name(modelId))) != std::string::npos) return true;
    const KnownKind* kind = known(modelId);
    return kind && *kind->otherName && haystack.find(lower(kind->otherName)) != std::string::npos;
}

std::vector<TargetKinds::KindCount> TargetKinds::remaining(const MissionObjectives& objectives, int star) {
    std::map<const Model*, int> counts;
    auto add = [&](Obj* obj) {
        if (starOf(objectives, obj) == star) count(objectives, counts, obj);
    };
    if (objectives.m_destroyObjs)
        for (Obj* obj : *objectives.m_destroyObjs) add(obj);
    if (objectives.m_protectReachObjs)
        for (Obj* obj : *objectives.m_protectReachObjs) add(obj);
    if (objectives.m_protectRescueObjs)
        for (Obj* obj : *objectives.m_protectRescueObjs)
            if (!obj->parent()) add(obj);  // not yet on board
    std::vector<KindCount> kinds;
    for (const auto& [model, n] : counts) kinds.push_back({model, n});
    std::sort(kinds.begin(), kinds.end(), [](const KindCount& a, const KindCount& b) {
        return a.count != b.count ? a.count > b.count : name(a.model->name) < name(b.model->name);
    });
    return kinds;
}

std::vector<std::string> TargetKinds::kindsOfStar(const MissionObjectives& objectives, int star) {
    std::map<const Model*, int> counts;
    for (const auto* set : {&objectives.m_destroyObjs, &objectives.m_protectObjs}) {
        if (!*set) continue;
        for (Obj* obj : **set)
            if (starOf(objectives, obj) == star) count(objectives, counts, obj);
    }
    std::vector<std::string> ids;
    for (const auto& entry : counts) ids.push_back(entry.first->name);
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::string TargetKinds::label(const KindCount& kind) {
    return std::to_string(kind.count) + " x " + (kind.model ? name(kind.model->name) : std::string());
}
