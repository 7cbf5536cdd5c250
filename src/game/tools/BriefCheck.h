#pragma once

#include <functional>
#include <string>

class Skyfray;

// The brief of every star must name each kind of target the star waits for:
// a player who does what the brief says then has done all there is.
namespace BriefCheck {

// Reports, for the mission loaded from `file`, each star's brief ("brief2")
// that leaves out a kind of target its star holds, naming the kinds left out.
void checkBriefsNameTargets(Skyfray& game, const std::string& file,
                            const std::function<void(const std::string&)>& problem);

}  // namespace BriefCheck
