#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/progress/Value.h"

class QContext;

// Stored progress: one status per mission in the preferences (star g is bit
// g; -1 never started, 0 started), and what the campaign map derives from
// it. A page's last mission is the extra one: it neither opens the next
// mission nor counts toward finishing the page.
class CampaignProgress {
public:
    static constexpr int MAX_MISSION_PER_PAGE = 100;
    static constexpr const char* KEY_STATUS_OLD = "status";
    static constexpr const char* KEY_STATUS = "status_";
    static constexpr const char* KEY_LAST_MISSION = "last_mission";

    // context answers where the preferences are, at each use.
    explicit CampaignProgress(std::function<QContext*()> context) : m_context(std::move(context)) {}

    static std::string getMissionTag(const std::string& tag, int campaignId, int missionId);
    static int getMissionId(int page, int mission) { return mission + page * MAX_MISSION_PER_PAGE; }
    int getMissionStatus(int campaignId, int missionId) const;
    void setMissionStatus(int campaignId, int missionId, int status);
    // 0 while a regular mission of the campaign is not flown, 1 while one
    // lacks a star, else 2 (3 when pageId is the last page).
    int getCampaignPageStatus(int campaignId, int pageId) const;
    // The mission the player flies after this one, or -1.
    int getNextMissionId(int pageId, int missionId) const;
    int getCampaignRequiredStars(int pageId) const;
    int getCampaignTotalStars(int campaignId, int pageId) const;

    // Mission counts of the pages of the current campaign, as its file
    // lists them; empty until the file is read.
    const std::vector<Value>& pageSizes() const { return m_pageSizes; }
    void setPageSizes(std::vector<Value> sizes) { m_pageSizes = std::move(sizes); }
    void addPage(int missions) { m_pageSizes.push_back(Value{missions}); }
    void clearPages() { m_pageSizes.clear(); }

    // The page status the player has been told of (the note that a page is
    // finished is shown once).
    int toldPageStatus() const { return m_toldPageStatus; }
    void setToldPageStatus(int status) { m_toldPageStatus = status; }

private:
    std::function<QContext*()> m_context;
    std::vector<Value> m_pageSizes;
    int m_toldPageStatus = 0;
};
