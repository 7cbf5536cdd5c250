#pragma once

#include <string>
#include <vector>

class MissionObjectives;
class Model;

// What a star objective still asks of the player, told from the mission's
// own target sets rather than from its brief: each kind of target with how
// many of it are left ("2 x AA gun, 1 x bridge"), and the words by which a
// brief names a kind.
namespace TargetKinds {

struct KindCount {
    const Model* model = nullptr;
    int count = 0;
};

// The name a player knows a model by: "AA gun" for gun/aa, otherwise the
// last part of its id with spaces ("fuel tank" for building/fuel_tank).
std::string name(const std::string& modelId);
// The text names the kind: it holds the kind's name or one of its other
// names, in any case, in the singular or the plural.
bool isNamedIn(const std::string& text, const std::string& modelId);

// The targets star `star` still waits for: destroy targets, allies still on
// their way and people not yet picked up, counted by kind, the most numerous
// first (ties by name). Targets without a group belong to star 0.
std::vector<KindCount> remaining(const MissionObjectives& objectives, int star);
// Every kind that star `star`'s targets hold, protected ones too, by id.
std::vector<std::string> kindsOfStar(const MissionObjectives& objectives, int star);

// "2 x AA gun" (the font has no multiplication sign).
std::string label(const KindCount& kind);

}  // namespace TargetKinds
