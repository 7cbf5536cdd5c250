/*
 * Reads the player's choices from the settings, holds them for a mission and applies them to the
 * game's pace and to the plane. startMission clears the record of use and the tick remainder, so
 * it must come before a mission's first worldTicks and noteUsed. Those two change that state from
 * batch to batch, while fly only reads the choice and acts on the plane. usedLine reports what
 * noteUsed gathered, whatever the choice is by then.
 */
#include "game/flight/Assists.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/shell/QSettings.h"
#include "game/models/MachineModel.h"
#include "game/objects/AirplaneObj.h"

namespace {

// Full nose-up is allowed from this many times the stall's airspeed; at
// the stall's airspeed itself only level flight.
constexpr float CLIMB_MARGIN = 1.25f;

bool isSpeed(int speed) {
    return std::find(Assists::SPEEDS.begin(), Assists::SPEEDS.end(), speed) != Assists::SPEEDS.end();
}

}  // namespace

Assists::Choice Assists::read(const QSettings& settings) {
    Choice choice;
    const int speed = settings.getInt(KEY_GAME_SPEED, SPEEDS[0]);
    choice.speed = isSpeed(speed) ? speed : SPEEDS[0];
    choice.novice = settings.getInt(KEY_NOVICE, 0) != 0;
    choice.steadyCamera = settings.getInt(KEY_STEADY_CAMERA, 0) != 0;
    choice.leftHanded = settings.getInt(KEY_LEFT_HANDED, 0) != 0;
    return choice;
}

void Assists::write(QSettings& settings, const Choice& choice) {
    settings.setInt(KEY_GAME_SPEED, choice.speed);
    settings.setInt(KEY_NOVICE, choice.novice ? 1 : 0);
    settings.setInt(KEY_STEADY_CAMERA, choice.steadyCamera ? 1 : 0);
    settings.setInt(KEY_LEFT_HANDED, choice.leftHanded ? 1 : 0);
}

int Assists::nextSpeed(int speed) {
    const auto at = std::find(SPEEDS.begin(), SPEEDS.end(), speed);
    // Goes 100, 85, 70 and back to 100; a pace not in the list also gives 100.
    if (at == SPEEDS.end() || at + 1 == SPEEDS.end()) return SPEEDS[0];
    return *(at + 1);
}

void Assists::startMission(const Choice& choice) {
    m_choice = choice;
    m_used = Choice{};
    m_aimUsed = false;
    m_carry = 0;
}

int Assists::worldTicks(int ticks) {
    if (m_choice.speed >= 100) {
        m_carry = 0;
        return ticks;
    }
    // At 85, batches of one tick give 0 with 85 carried, then 170 in total, so 1 with 70 carried;
    // 100 batches run 85 ticks.
    const int64_t total = static_cast<int64_t>(ticks) * m_choice.speed + m_carry;
    m_carry = static_cast<int>(total % 100);
    return static_cast<int>(total / 100);
}

void Assists::fly(AirplaneObj& plane, bool input) const {
    // Written on each call, before the early return, so that leaving novice mode during a mission
    // clears the flag.
    plane.m_stallProof = m_choice.novice;
    if (!m_choice.novice) return;
    if (!input) plane.targetAngle = 0;
    // A negative target angle raises the nose. The climb is eased off as the
    // airspeed along the nose falls toward the stall's, so the plane keeps
    // the speed to fly.
    if (plane.targetAngle >= 0) return;
    const auto* machine = dynamic_cast<const MachineModel*>(plane.model());
    if (!machine) return;
    const float theta = plane.angle() * plane.direction();
    const float along = std::fabs(std::cos(theta) * plane.speed.x - std::sin(theta) * plane.speed.y);
    const float stall = 5 * machine->speed * FPS_MUL;
    if (stall <= 0) return;
    // With the stall at 4, the full climb is allowed from 5: at 4.5 the factor is 0.5 and a target
    // of -0.4 becomes -0.2; at 4 or below it is 0.
    plane.targetAngle *= std::clamp((along - stall) / ((CLIMB_MARGIN - 1) * stall), 0.0f, 1.0f);
}

void Assists::noteUsed(bool aimAssisted) {
    // The slowest pace stays: 70, then back to 85, still counts as 70.
    m_used.speed = std::min(m_used.speed, m_choice.speed);
    m_used.novice = m_used.novice || m_choice.novice;
    m_used.steadyCamera = m_used.steadyCamera || m_choice.steadyCamera;
    m_used.leftHanded = m_used.leftHanded || m_choice.leftHanded;
    m_aimUsed = m_aimUsed || aimAssisted;
}

std::string Assists::usedLine() const {
    std::string line;
    auto add = [&line](const std::string& part) { line += (line.empty() ? "Assists - " : ", ") + part; };
    if (m_aimUsed) add("aim assist");
    if (m_used.speed < 100) add(std::to_string(m_used.speed) + " percent speed");
    if (m_used.novice) add("novice mode");
    if (m_used.steadyCamera) add("steady camera");
    if (m_used.leftHanded) add("left-handed");
    return line;
}
