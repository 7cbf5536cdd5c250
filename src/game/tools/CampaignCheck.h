#pragma once

#include <functional>
#include <string>

class Skyfray;
struct CampaignFile;

// What a campaign's missions must hold beyond loading: checked on the
// mission the game has just loaded, and on the campaign file's pages.
namespace CampaignCheck {

using Problem = std::function<void(const std::string&)>;

// Every object and route end on the terrain; a brief, and one brief2 line
// for each star the mission has; texts the fonts can draw; no optional
// target to destroy that the player can neither give up (by a reload stop
// in a "noreload" mission) nor let get away (":stop"), or the mission could
// never end without it.
void checkLoadedMission(Skyfray& game, const std::string& file, const Problem& problem);

// Pins on their map images, and no mission file just past the end of a
// page (or of the last page) that the map never shows.
void checkPages(const CampaignFile& campaign, int campaignId, const Problem& problem);

}  // namespace CampaignCheck
