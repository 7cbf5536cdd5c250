/*
 * Turns a chosen campaign and mission into a loaded, paused world, then passes control straight on
 * to the help screen or the pre-flight menu, adding no menu of its own.
 */
#include "game/screens/MissionMenuMsg.h"

#include "framework/core/QLog.h"
#include "framework/menus/QMenus.h"
#include "framework/shell/QSettings.h"
#include "game/audio/GameAudio.h"
#include "game/screens/GameMenuMsg.h"
#include "game/screens/HelpMenuMsg.h"
#include "game/screens/ScreenContext.h"
#include "game/view/InterfaceFonts.h"
#include "game/view/InterfaceImages.h"
#include "game/view/ReadableSizes.h"
#include "game/world/SkyfrayEngine.h"

void MissionMenuMsg::onSelected(QMenus& menus) {
    // The ids go in first, as loadMission() takes no arguments and works from what the world
    // holds.
    m_ui.world().setMission(m_campaignId, m_missionId);
    if (!m_ui.world().loadMission()) {
        QLog::write(m_ui.world().getMissionFileName() + ": the mission cannot be loaded (closing)");
        m_ui.quit();
        return;
    }
    m_ui.world().setMode(SkyfrayEngine::Mode::Paused);
    QSettings settings(getContext());
    // An unset key reads as 1, so help opens once; storing 0 here sends later starts to
    // GameMenuMsg.
    if (settings.getInt(SkyfrayEngine::KEY_SHOW_HELP, 1) != 0) {
        settings.setInt(SkyfrayEngine::KEY_SHOW_HELP, 0);
        menus.selectMenu(std::make_shared<HelpMenuMsg>(m_ui, HelpMenuMsg::ControlButton::Rotate, self<MenuMsg>()));
    } else {
        menus.selectMenu(std::make_shared<GameMenuMsg>(m_ui, GameMenuMsg::Action::None, self<MenuMsg>()));
    }
}
