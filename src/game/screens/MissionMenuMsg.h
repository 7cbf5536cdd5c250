#pragma once

#include "game/screens/MenuMsg.h"

// The start of a mission: loads it, pauses the world and shows the help
// screen on the very first start, else the pre-flight menu.
class MissionMenuMsg : public MenuMsg {
public:
    MissionMenuMsg(ScreenContext& ui, int campaignId, int missionId, std::shared_ptr<MenuMsg> from = nullptr)
        : MenuMsg(ui, std::move(from)), m_missionId(missionId), m_campaignId(campaignId) {}

    const char* name() const override { return "MissionMenuMsg"; }
    void onSelected(QMenus& menus) override;

    int missionId() const { return m_missionId; }
    int campaignId() const { return m_campaignId; }

private:
    int m_missionId;  // page x 100 + mission
    int m_campaignId;
};
