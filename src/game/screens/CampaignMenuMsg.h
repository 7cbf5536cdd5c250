#pragma once

#include "game/screens/MenuMsg.h"

class QBitmap;
class QCompoundMenu;

// The campaign map: its pages side by side, swiped, with a pin for every
// mission revealed so far, dotted paths between them, their numbers and
// stars. Tapping a pin starts that mission through the loading screen.
class CampaignMenuMsg : public MenuMsg {
public:
    class BgItem;

    CampaignMenuMsg(ScreenContext& ui, int campaignId, std::shared_ptr<MenuMsg> from)
        : MenuMsg(ui, std::move(from)), m_campaignId(campaignId) {}

    const char* name() const override { return "CampaignMenuMsg"; }
    void onSelected(QMenus& menus) override;
    void onChanged(QMenus& menus) override;

    // The whole map; also records its page menu as the game's mapMenu.
    std::shared_ptr<QCompoundMenu> loadCampaignMenu(int campaignId, std::shared_ptr<QBitmap> pageDotSelected,
                                                    std::shared_ptr<QBitmap> pageDot);

private:
    int m_campaignId;
};
