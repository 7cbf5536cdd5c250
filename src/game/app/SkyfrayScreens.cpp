#include "framework/core/QContext.h"
#include "framework/shell/QSettings.h"
#include "game/app/Skyfray.h"
#include "game/objects/AirplaneObj.h"
#include "game/world/Config.h"

// What the game's screens ask of the game beyond the mission flow.

void Skyfray::setAudioEnabled(bool on) {
    // Stored here too: without a sound device the switch still holds.
    if (m_settings) m_settings->setInt(KEY_SOUNDS, on ? 1 : 0);
    m_audio.setAudioEnabled(on);
}

bool Skyfray::isAudioEnabled() const { return m_settings ? m_settings->getInt(KEY_SOUNDS, 1) != 0 : true; }

void Skyfray::openAboutPage() {
    // The address is the build's own; the platform hands it to the browser
    // directly, never through a shell.
    platform::Host* host = context()->platform().host;
    if (host && *Config::webAddress()) host->openUrl(Config::webAddress());
}

void Skyfray::repairAndReloadPlayer() {
    if (!playerPlane()) return;
    playerPlane()->setHitpoints(playerPlane()->model()->hitpoints);
    playerPlane()->updateSmoke();
    mission().maxPlayerHitpoints = playerPlane()->model()->hitpoints;
    playerPlane()->reload(1000);
}
