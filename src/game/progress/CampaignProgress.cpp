/*
 * Keeps mission results in the preferences and works out page status, the next mission and star
 * counts from them. Page and mission indices are combined into one id, which with the campaign id
 * forms the preference key. The page sizes have to be set before the page-based answers mean
 * anything.
 */
#include "game/progress/CampaignProgress.h"

#include <algorithm>

#include "framework/shell/QSettings.h"

namespace {

// Turns the older codes into star bits: 2 becomes binary 011, two stars, and 3 becomes 111, three
// stars. -1, 0 and 1 read the same in both forms.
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

int starsOf(int status) {
    int n = 0;
    for (int bit = 0; bit < 3; ++bit) n += (status >> bit) & 1;
    return n;
}

}  // namespace

// KEY_STATUS ends in an underscore, so its keys differ from the old ones: "status__0_3" against
// "status_0_3".
std::string CampaignProgress::getMissionTag(const std::string& tag, int campaignId, int missionId) {
    return tag + "_" + std::to_string(campaignId) + "_" + std::to_string(missionId);
}

int CampaignProgress::getMissionStatus(int campaignId, int missionId) const {
    QSettings settings(*m_context());
    const int value = settings.getInt(getMissionTag(KEY_STATUS, campaignId, missionId), -1);
    if (value != -1) return value;
    // The old value is converted on each read and not written back; the first setMissionStatus()
    // call makes the new key take over.
    return oldStatusToNew(settings.getInt(getMissionTag(KEY_STATUS_OLD, campaignId, missionId), -1));
}

void CampaignProgress::setMissionStatus(int campaignId, int missionId, int status) {
    QSettings(*m_context()).setInt(getMissionTag(KEY_STATUS, campaignId, missionId), status);
}

int CampaignProgress::getCampaignPageStatus(int campaignId, int pageId) const {
    const int pages = static_cast<int>(m_pageSizes.size());
    int r = pageId == pages - 1 ? 3 : 2;
    for (int i = 0; i < pages; ++i) {
        // Stops before the page's last, extra mission: with size 6, j runs from 0 to 4.
        for (int j = 0; j < m_pageSizes[i].value - 1; ++j) {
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

// missionId counts within the page, but the result is a combined id. With size 6 on page 0,
// mission 3 leads to 4, mission 4 to id 100 on the next page, and the extra mission 5 to -1.
int CampaignProgress::getNextMissionId(int pageId, int missionId) const {
    const int pages = static_cast<int>(m_pageSizes.size());
    if (pageId < 0 || missionId < 0 || pageId >= pages) return -1;
    const int size = m_pageSizes[pageId].value;
    if (missionId >= size - 1) return -1;
    if (missionId + 2 != size) return getMissionId(pageId, missionId + 1);
    return pageId + 1 < pages ? getMissionId(pageId + 1, 0) : -1;
}

int CampaignProgress::getCampaignRequiredStars(int pageId) const {
    if (pageId < 0 || pageId >= static_cast<int>(m_pageSizes.size())) return 0;
    // Two stars for each mission, the extra one included: a page of 6 asks for 12 of 18.
    return 2 * m_pageSizes[pageId].value;
}

int CampaignProgress::getCampaignTotalStars(int campaignId, int pageId) const {
    if (pageId < 0 || pageId >= static_cast<int>(m_pageSizes.size())) return 0;
    int total = 0;
    for (int j = 0; j < m_pageSizes[pageId].value; ++j) {
        // A mission never started (-1) has every bit set: it counts as three.
        total += std::max(0, starsOf(getMissionStatus(campaignId, getMissionId(pageId, j))));
    }
    return total;
}
