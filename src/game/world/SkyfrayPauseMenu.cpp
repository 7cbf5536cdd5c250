#include "game/world/Skyfray.h"

// The pause screen as a stand-in until the menus draw it: it takes every
// touch and goes back to the flight on a tap or the back key.

bool Skyfray::isPauseMenuShown() const {
    return m_mode == Mode::Paused && m_menus.current == "GameMenuMsg" && m_menus.lastAction == GameMenuAction::None;
}

bool Skyfray::menusTouch(QTouchType type) {
    // Until the pause screen has its items, any tap on it goes back to the
    // flight, as its resume item would.
    if (!isPauseMenuShown()) return false;
    if (type == QTouchType::Down) resumeFromPauseMenu();
    return true;
}

void Skyfray::resumeFromPauseMenu() {
    m_menus.current.clear();
    setMode(Mode::Play);
    m_audio.startAudio();
}

void Skyfray::openPauseMenu() {
    if (m_mode != Mode::Play) return;
    m_menus.selectGameMenu(GameMenuAction::None);
    setMode(Mode::Paused);
    m_audio.stopAudio();
}

bool Skyfray::onBack() {
    if (isPauseMenuShown()) {
        resumeFromPauseMenu();
        return true;
    }
    if (!m_player) return false;
    openPauseMenu();
    return true;
}
