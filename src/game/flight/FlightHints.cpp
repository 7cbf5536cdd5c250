/*
 * Shows at most one lesson a batch, take-off before landing, and stores each once it is learnt.
 * The landing lesson depends on a flight in this mission, so startMission clears that flag first.
 */
#include "game/flight/FlightHints.h"

#include "framework/menus/QMenuNotes.h"
#include "framework/shell/QSettings.h"

void FlightHints::startMission(const QSettings& settings) {
    m_takeOffLearnt = settings.getInt(KEY_TAKE_OFF_LEARNT, 0) != 0;
    m_landingLearnt = settings.getInt(KEY_LANDING_LEARNT, 0) != 0;
    m_flown = false;
}

void FlightHints::update(const Flight& flight, QSettings& settings, QMenuNotes& notes) {
    // Set before the lessons are checked, so it also holds when take-off was learnt in an earlier
    // mission.
    if (flight.airborne) m_flown = true;
    if (!m_takeOffLearnt) {
        if (!flight.airborne) {
            notes.holdMessage(TAKE_OFF);
            return;
        }
        m_takeOffLearnt = true;
        settings.setInt(KEY_TAKE_OFF_LEARNT, 1);
    }
    if (!m_landingLearnt && m_flown && flight.awayFromBases && flight.nearHome) notes.holdMessage(LANDING);
}

void FlightHints::onStoppedAtHome(QSettings& settings) {
    // A stop before the first take-off teaches nothing about landing.
    if (m_landingLearnt || !m_flown) return;
    m_landingLearnt = true;
    settings.setInt(KEY_LANDING_LEARNT, 1);
}
