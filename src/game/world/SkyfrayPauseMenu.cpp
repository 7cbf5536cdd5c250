#include "game/world/Skyfray.h"

// The pause screen as a stand-in until the menus draw it: it takes every
// touch and goes back to the flight on a tap or the back key.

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

bool Skyfray::onBack() {
    if (m_menus.onBack()) return true;
    if (isPauseMenuShown()) {
        resumeFromPauseMenu();
        return true;
    }
    if (!m_player) return false;
    openPauseMenu();
    return true;
}
