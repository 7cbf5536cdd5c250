#include "game/world/Skyfray.h"

// The pause screen as a stand-in until the menus draw it: it takes every
// touch and goes back to the flight on a tap or the back key. The result
// screen's stand-in flies the mission again on a tap beside the buttons, a
// button key or the back key.

bool Skyfray::isPauseMenuShown() const {
    return m_mode == Mode::Paused && m_screens.current == "GameMenuMsg" && m_screens.lastAction == GameMenuAction::None;
}

bool Skyfray::menusTouch(QTouchType type) {
    // Until the pause screen has its items, any tap on it goes back to the
    // flight, as its resume item would.
    if (!isPauseMenuShown()) return false;
    if (type == QTouchType::Down) resumeFromPauseMenu();
    return true;
}

void Skyfray::resumeFromPauseMenu() {
    m_screens.current.clear();
    setMode(Mode::Play);
    m_audio.startAudio();
}

void Skyfray::openPauseMenu() {
    if (m_mode != Mode::Play) return;
    m_screens.selectGameMenu(GameMenuAction::None);
    setMode(Mode::Paused);
    m_audio.stopAudio();
}

void Skyfray::restartMission() {
    // Through the mission screen, as the result screen's "again" will: the
    // load leaves the world paused and the start flies it.
    startGame();
}

bool Skyfray::onBack() {
    if (m_menus.onBack()) return true;
    if (isPauseMenuShown()) {
        resumeFromPauseMenu();
        return true;
    }
    if (m_player && isMissionOver()) {
        restartMission();
        return true;
    }
    if (!m_player) return false;
    openPauseMenu();
    return true;
}
