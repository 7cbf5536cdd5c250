#pragma once

class AirplaneObj;
class FlightView;
class QPainter;
class SkyfrayEngine;

// How the player's plane is doing, shown over the scene: a health bar
// beside a plane icon under the level number, a red flash around the
// screen's edge when the plane is hit, and warnings (a blinking sign, the
// edge glowing, a sound) while fuel or health runs low.
class PlaneCondition {
public:
    // Fractions of a full tank and of full health below which the player is warned.
    static constexpr float LOW_FUEL = 0.25f;
    static constexpr float LOW_HEALTH = 0.35f;
    // How long the edge flashes after a hit.
    static constexpr int FLASH_TICKS = 30;
    // A warning that lasts sounds again after this many ticks.
    static constexpr int WARNING_REPEAT_TICKS = 10 * 60;

    explicit PlaneCondition(FlightView& view);

    // A new flight: the plane as it starts is whole, and nothing flashes.
    void startMission();
    // Called with every tick batch of a flight: notices hits and warnings.
    void onTick(int ticks);
    // The bar's row under the level number, its top at y.
    void drawHealth(QPainter& painter, float x, float y);
    // The edge's red: a hit's flash, or the glow of low health.
    void drawEdge(QPainter& painter);
    // The blinking sign beside the fuel gauge, whose left edge is at x.
    void drawFuelWarning(QPainter& painter, float x, float y);

    // From 0 to 1: how much health is left.
    float health() const;
    bool lowFuel() const;
    bool lowHealth() const;
    // From 1 just after a hit down to 0 when the flash is over.
    float flash() const { return static_cast<float>(m_flashTicks) / FLASH_TICKS; }
    // Warnings sounded since the mission started.
    int warningsSounded() const { return m_warningsSounded; }

private:
    // A warning that has begun sounds at once, then again while it lasts.
    void sound(bool warned, bool& was, int& ticksToRepeat, int ticks);
    bool blinkOn() const;

    FlightView& m_view;
    SkyfrayEngine& m_game;
    const AirplaneObj* m_player = nullptr;
    float m_lastHitpoints = 0;
    float m_fullHitpoints = 0;
    int m_flashTicks = 0;
    float m_flashStrength = 0;
    bool m_wasLowFuel = false, m_wasLowHealth = false;
    int m_fuelRepeat = 0, m_healthRepeat = 0;
    int m_warningsSounded = 0;
};
