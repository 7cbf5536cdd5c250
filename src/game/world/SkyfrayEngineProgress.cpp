/*
 * Reads and writes mission statuses through QSettings and derives unlocking and star counts from
 * them. A status is a bit mask whose low three bits are stars, so 7 is a mission with all three;
 * -1 means nothing is stored. Nothing is cached: each status question goes back to the settings,
 * under a key built from tag, campaign and mission.
 */
#include <algorithm>

#include "framework/shell/QSettings.h"
#include "game/world/SkyfrayEngine.h"

// Stored progress: one status per mission, and what the campaign map derives
// from it. A page's last mission is the extra one: it neither opens the next
// mission nor counts toward finishing the page.

namespace {

// The older values were counts, the present ones are bit masks: 2 becomes 3 (two bits) and 3
// becomes 7 (three bits). 0, 1 and -1 mean the same in both.
int oldStatusToNew(int value) {
    switch (value) {
        case 2:
            return 3;
        case 3:
            return 7;
        default:
            return value;
    }
}

// Counts the low three bits and ignores higher ones: 5 gives 2.
int starsOf(int status) {
    int n = 0;
    for (int bit = 0; bit < 3; ++bit) n += (status >> bit) & 1;
    return n;
}

}  // namespace

std::string SkyfrayEngine::getMissionTag(const std::string& tag, int campaignId, int missionId) {
    return tag + "_" + std::to_string(campaignId) + "_" + std::to_string(missionId);
}

// The older key is consulted only when the present one holds nothing. Its value is converted on
// each read and not written back.
int SkyfrayEngine::getMissionStatus(int campaignId, int missionId) const {
    QSettings settings(*const_cast<SkyfrayEngine*>(this)->context());
    const int value = settings.getInt(getMissionTag(KEY_STATUS, campaignId, missionId), -1);
    if (value != -1) return value;
    return oldStatusToNew(settings.getInt(getMissionTag(KEY_STATUS_OLD, campaignId, missionId), -1));
}

// Writes only the present key, which from then on hides a value under the older one.
void SkyfrayEngine::setMissionStatus(int campaignId, int missionId, int status) {
    QSettings(*context()).setInt(getMissionTag(KEY_STATUS, campaignId, missionId), status);
}

int SkyfrayEngine::getCampaignPageStatus(int campaignId, int pageId) const {
    const int pages = static_cast<int>(campaignPageSizes.size());
    int r = pageId == pages - 1 ? 3 : 2;
    for (int i = 0; i < pages; ++i) {
        for (int j = 0; j < campaignPageSizes[i].value - 1; ++j) {
            const int s = getMissionStatus(campaignId, getMissionId(i, j));
            if (s <= 0) {
                r = 0;
                break;
            }
            if (s < 7) r = 1;
        }
    }
    return r;
}

// Returns -1 when no mission follows. On a page of 6, missions 0 to 3 lead to the next one, 4
// leads to the first of the next page (or -1 on the last page), and 5, the extra one, leads
// nowhere.
int SkyfrayEngine::getNextMissionId(int pageId, int missionId) const {
    const int pages = static_cast<int>(campaignPageSizes.size());
    if (pageId < 0 || missionId < 0 || pageId >= pages) return -1;
    const int size = campaignPageSizes[pageId].value;
    if (missionId >= size - 1) return -1;
    if (missionId + 2 != size) return getMissionId(pageId, missionId + 1);
    return pageId + 1 < pages ? getMissionId(pageId + 1, 0) : -1;
}

// Two stars for each mission, the extra one included: a page of 6 asks for 12 of 18.
int SkyfrayEngine::getCampaignRequiredStars(int pageId) const {
    if (pageId < 0 || pageId >= static_cast<int>(campaignPageSizes.size())) return 0;
    return 2 * campaignPageSizes[pageId].value;
}

int SkyfrayEngine::getCampaignTotalStars(int pageId) const {
    if (pageId < 0 || pageId >= static_cast<int>(campaignPageSizes.size())) return 0;
    int total = 0;
    // Runs to the full page size, so stars from the extra mission count here.
    for (int j = 0; j < campaignPageSizes[pageId].value; ++j) {
        // A mission never started (-1) has every bit set: it counts as three.
        total += std::max(0, starsOf(getMissionStatus(m_campaignId, getMissionId(pageId, j))));
    }
    return total;
}
