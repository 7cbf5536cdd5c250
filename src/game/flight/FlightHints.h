#pragma once

class QMenuNotes;
class QSettings;

// What the first flights of a new profile teach, as a note on a plate over
// the mission: how to take off, until the plane is first in the air, and how
// to land, as it first comes back to the home base, until it has stopped
// there. A lesson learnt is kept in the preferences and not shown again.
class FlightHints {
public:
    static constexpr const char* KEY_TAKE_OFF_LEARNT = "learnt_take_off";
    static constexpr const char* KEY_LANDING_LEARNT = "learnt_landing";
    static constexpr const char* TAKE_OFF = "Raise the nose to take off\nHold the brake to stop";
    static constexpr const char* LANDING = "Wheels down - land on the runway\nBrake to stop and refuel";

    // How the plane flies this batch.
    struct Flight {
        bool airborne;       // clear of the ground
        bool nearHome;       // coming down to the home base
        bool awayFromBases;  // it has left every base once this mission
    };

    // A mission starts: the lessons still to learn are read.
    void startMission(const QSettings& settings);
    // Once a batch while the mission is flown.
    void update(const Flight& flight, QSettings& settings, QMenuNotes& notes);
    // The plane has stopped on the home base.
    void onStoppedAtHome(QSettings& settings);

private:
    bool m_takeOffLearnt = true;
    bool m_landingLearnt = true;
    // The plane has been in the air since the mission started.
    bool m_flown = false;
};
