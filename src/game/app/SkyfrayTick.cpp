#include "game/app/Skyfray.h"
#include "game/screens/GameMenuMsg.h"

// One batch of ticks: the controls, the screens and notes, and the flight of
// a running mission.

void Skyfray::onTick(int ticks) {
    // The help screen tells the keys only to a player who has a keyboard.
    if (const platform::Host* host = context()->platform().host; host && !host->keys().empty()) m_keyboardUsed = true;
    // A batch of no ticks, or one the shell could not count (an endless
    // frame gives the smallest int), moves nothing on.
    if (ticks <= 0) {
        m_controls.keepKeys();
        return;
    }
    m_controls.readControls(ticks);
    const float secs = static_cast<float>(ticks) / static_cast<float>(fps());
    m_menus.onTick(secs);
    m_messages.onTick(secs);
    // Before, between and after the flights of a mission: the airfield's sounds.
    m_audio.adjustAmbience(playerPlane() && mode() != Mode::Play, secs);
    // A slower game runs fewer of the world's ticks (Assists).
    const int worldTicks = mode() != Mode::Paused && playerPlane() ? m_flight.assists().worldTicks(ticks) : 0;
    if (worldTicks > 0) runTicks(worldTicks, static_cast<float>(worldTicks) / static_cast<float>(fps()));
    m_audio.fadeSounds(secs);
    if (mode() == Mode::Play && playerPlane()) m_flight.assists().noteUsed(m_flight.aimAssisted());
    // Only a loaded mission that has not ended can be accomplished.
    if (playerPlane() && !isMissionOver() && objectives().isAccomplished() && !missionAccomplished()) {
        setCompleted();
        reviewCount(REVIEW_MISSION_COMPLETED_COUNT, 1);
    }
}

void Skyfray::onLandedAccomplished() {
    m_menus.selectMenu(std::make_shared<GameMenuMsg>(*this, GameMenuMsg::Action::End));
    // Played once in a while: not kept loaded.
    m_audio.playSound("completed", nullptr, false);
}

void Skyfray::runTicks(int ticks, float secs) {
    m_hud.tickStars(ticks);
    // Batches are positive and the count never negative, so neither side overflows.
    m_tickCount = ticks > INT32_MAX - m_tickCount ? 0 : m_tickCount + ticks;
    if (m_shakeTicks < m_shakeLength) {
        m_shakeTicks += ticks;
        if (m_shakeTicks >= m_shakeLength) m_shakeTicks = m_shakeLength = 0;
    }
    m_flight.fly(ticks, secs, m_tickCount);
    m_audio.adjustSounds();
    moveCamera(ticks);
}
