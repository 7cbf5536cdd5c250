#include "game/app/Skyfray.h"
#include "game/screens/GameMenuMsg.h"

// The pause menu opens from the menu button, the back key and the
// application being paused, only while a mission is flown. After a failed or
// completed mission the back key flies it again.

void Skyfray::openPauseMenu() {
    if (mode() != Mode::Play || !playerPlane()) return;
    // The menu switches the world to Paused as it opens.
    m_menus.selectMenu(std::make_shared<GameMenuMsg>(*this));
}

void Skyfray::restartMission() { startGame(); }

bool Skyfray::onBack() {
    if (m_menus.onBack()) return true;
    if (playerPlane() && isMissionOver()) {
        restartMission();
        return true;
    }
    if (!playerPlane() || mode() != Mode::Play) return false;
    openPauseMenu();
    return true;
}
