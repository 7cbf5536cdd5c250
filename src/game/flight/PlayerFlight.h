#pragma once

#include <optional>

#include "framework/geometry/PointF3.h"
#include "game/flight/Assists.h"
#include "game/flight/FlightHints.h"

class AirplaneObj;
class PilotControls;
class QMenuNotes;
class QSettings;
class FlightRules;
class SkyfrayEngine;

// The player's flight, tick by tick: the steering, the engine and the two
// weapons from the controls, the undercarriage near the bases, the repairs
// and the refuelling on the home base, the passengers it picks up, and the
// ways the plane is lost (a crash, a ditching, destruction, an empty tank).
// The world's objects and AI move between the player's steps.
class PlayerFlight {
public:
    // What the application does once the plane has stopped on the home base
    // with the mission accomplished: the result screen and its sound.
    class Landing {
    public:
        virtual ~Landing() = default;
        virtual void onLandedAccomplished() = 0;
    };

    // How long a mission with the "tutorial" option forgives a lost plane.
    static constexpr int TUTORIAL_SECONDS = 60;

    PlayerFlight(SkyfrayEngine& world, const PilotControls& controls, QMenuNotes& notes, Landing& landing);

    // A mission is about to load: nothing of the last flight is counted on.
    void clear();
    // The mission has loaded: where the player stands is its start, and the
    // lessons and the aim assist switch are read from the settings.
    void startMission(const QSettings& settings);
    // One batch of ticks of the loaded mission; `tickCount` is the run's
    // count of ticks, which a damaged plane's wobble follows.
    void fly(int ticks, float secs, int tickCount);

    // The player's assists, and those used in this mission.
    Assists& assists() { return m_assists; }
    const Assists& assists() const { return m_assists; }
    // The player's guns are aimed a little toward the targets (AimAssist).
    bool aimAssisted() const;
    // The stored switch as the settings now hold it (-1 unset), also when
    // it is flipped during a flight.
    void setAimAssistSetting(int setting) { m_aimAssistSetting = setting; }

private:
    // The player's bottom and squared speed (reference pixels a tick) as
    // the tick began.
    struct PlayerContact {
        float bottom;
        float s2;
        bool onGround;
    };
    // Below this squared speed (reference pixels a tick) a plane on the
    // ground only crawls.
    static constexpr float CRAWLING_SPEED2 = 1;
    static constexpr int STRANDED_SECONDS = 2;

    // The undercarriage near the bases; the index of the base the player is
    // coming down to, or -1.
    int approachBases(const PointF3& p, float secs);
    // The first flights' lessons, once a batch.
    void teach(int nearBase);
    PlayerContact tickPlayer(float secs, int tickCount);
    void checkPlayer(const PlayerContact& contact);
    // True once the plane has crawled on the ground with an empty tank away
    // from the home base for STRANDED_SECONDS.
    bool isStranded(const PlayerContact& contact);
    void holdBraked(AirplaneObj& player);
    // The plane, whole and full, where it stood at the start.
    void putBackOnRunway();
    void onPlayerStopped(float secs);
    void fire(AirplaneObj& player);

    SkyfrayEngine& m_world;
    FlightRules& m_rules;
    const PilotControls& m_controls;
    QMenuNotes& m_notes;
    Landing& m_landing;
    FlightHints m_hints;
    // Ticks the player has spent in the water in a row.
    int m_ditchedTicks = 0;
    // Ticks the player has stood with an empty tank away from the home base.
    int m_strandedTicks = 0;
    // Where the player stopped once the mission was over.
    std::optional<float> m_brakedX;
    // Ticks flown in this mission, and where the player stood at its start.
    int m_missionTicks = 0;
    struct Start {
        PointF3 pos;
        float angle = 0;
        float direction = 1;
    } m_playerStart;
    // The stored aim assist switch, read as a mission starts: -1 unset.
    int m_aimAssistSetting = -1;
    Assists m_assists;
};
