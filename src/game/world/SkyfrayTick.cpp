#include <algorithm>
#include <cmath>
#include <cstdio>

#include "framework/geometry/QMath.h"
#include "framework/input/QAccelerometer.h"
#include "framework/shell/QSettings.h"
#include "game/ai/Enemy.h"
#include "game/menus/GameMenuMsg.h"
#include "game/models/MachineModel.h"
#include "game/models/WeaponModel.h"
#include "game/objects/AirplaneObj.h"
#include "game/world/AimAssist.h"
#include "game/world/Skyfray.h"

// One batch of ticks of a running mission, and what happens when the player
// stands still on the ground.

void Skyfray::onTick(int ticks) {
    // The help screen tells the keys only to a player who has a keyboard.
    if (const platform::Host* host = context()->platform().host; host && !host->keys().empty()) keyboardUsed = true;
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
    m_audio.adjustAmbience(m_player && m_mode != Mode::Play, secs);
    if (m_mode != Mode::Paused && m_player) runTicks(ticks, secs);
    // Only a loaded mission that has not ended can be accomplished.
    if (m_player && !isMissionOver() && m_objectives.isAccomplished() && !m_missionAccomplished) {
        setCompleted();
        reviewCount(REVIEW_MISSION_COMPLETED_COUNT, 1);
    }
}

void Skyfray::runTicks(int ticks, float secs) {
    m_hud.tickStars(ticks);
    // Batches are positive and the count never negative, so neither side overflows.
    m_tickCount = ticks > INT32_MAX - m_tickCount ? 0 : m_tickCount + ticks;
    if (m_shakeTicks < m_shakeLength) {
        m_shakeTicks += ticks;
        if (m_shakeTicks >= m_shakeLength) m_shakeTicks = m_shakeLength = 0;
    }
    const PointF3 p = m_player->pos();
    int nearBase = -1;
    if (m_mode == Mode::Play) {
        nearBase = approachBases(p, secs);
        checkObjectives();
    }
    for (int i = 0; i < ticks; ++i) {
        const PlayerContact contact = tickPlayer(secs);
        stepEnemies();
        stepObjects();
        if (m_mode == Mode::Play) checkPlayer(contact);
        // stepObjects has let the queue join already; shots fired above join
        // at the end of the tick.
        appendObjs();
    }
    if (m_mode == Mode::Play) teach(nearBase);
    m_audio.adjustSounds();
    moveCamera(ticks);
}

void Skyfray::teach(int nearBase) {
    const PointF3 p = m_player->pos();
    const float ground = groundHeight(static_cast<float>(static_cast<int>(p.x)));
    const FlightHints::Flight flight{p.y + m_player->height() < ground - 10 * m_scale, nearBase == 0, m_reloading >= 0};
    QSettings settings(*context());
    m_hints.update(flight, settings, m_messages);
}

int Skyfray::approachBases(const PointF3& p, float secs) {
    int nearBase = -1;
    const std::vector<QPointF>& bases = m_terrain.bases();
    for (size_t i = 0; i < bases.size(); ++i) {
        const QPointF& base = bases[i];
        const float r = 800 * m_scale;
        const float c = base.x + base.y / 2 + r * (m_player->direction() >= 0 ? -0.45f : 0.45f);
        if (std::fabs(p.x - c) < base.y + r &&
            p.y - groundHeight(static_cast<float>(static_cast<int>(c))) > -300 * m_scale) {
            nearBase = static_cast<int>(i);
            break;
        }
    }
    if (nearBase < 0 && m_reloading < 0) m_reloading = 0;
    // Wheels that carry the plane stay down: a plane rolling on open ground
    // would otherwise come down on its belly.
    const float bottom = p.y + m_player->height();
    const bool rolling = bottom + m_scale > groundHeight(static_cast<float>(static_cast<int>(p.x)));
    const float target = nearBase >= 0 || rolling ? 1.0f : 0.0f;
    float& t = m_player->m_tyresDown;
    const float step = 0.8f * secs;
    t = t < target ? std::min(target, t + step) : std::max(target, t - step);
    return nearBase;
}

Skyfray::PlayerContact Skyfray::tickPlayer(float secs) {
    AirplaneObj& player = *m_player;
    const PointF3 p = player.pos();
    const PointF3& v = player.speed;
    // The squared speed in reference pixels a tick, so that "stopped" and
    // "slow" mean the same at every screen size.
    const float s2 = (v.x * v.x + v.y * v.y) / (m_scale * m_scale);
    const float bottom = p.y + player.height();
    const float g = groundHeight(static_cast<float>(static_cast<int>(p.x)));
    const bool onGround = bottom + m_scale > g;
    const float slow = std::max(1 - std::max(s2 - 0.1f, 0.0f), 0.0f);
    if (onGround && (m_controls.isBraking() || player.isTurning() || m_mode == Mode::Completed)) {
        if (m_mode == Mode::Completed) {
            // The mission is over: the engine is off and burns nothing, and
            // once the plane has stopped its brakes hold it there.
            player.setAccelerate(*this, 0);
            if (slow == 1) holdBraked(player);
        }
        // The thrust itself: in flight the throttle (and so the fuel burn)
        // stays where it was.
        player.acc = v.x * player.direction() > 0 ? -0.05f : 0.0f;
        if (slow == 1 && m_mode == Mode::Play) onPlayerStopped(secs);
    } else if (player.isDead()) {
        // A destroyed plane's engine is out, as the machines' of the AI are.
        player.acc = 0;
    } else {
        player.setAccelerate(*this, m_controls.isBraking() ? 0.6f : 1.0f);
    }
    if (m_control == Control::Joystick && !player.isTurning() &&
        m_steering.joystickPower * std::cos(m_steering.joystickAngle) * player.targetDirection() < -0.3f) {
        swapDirection();
    }
    // A device without a tilt sensor steers as if it were held level, so the
    // joystick still works there.
    float tilt = m_camera.m_tilt;
    if (!onGround && slow < 1) {
        const float w = (0.5f - player.hitpoints() / player.model()->hitpoints) * 0.25f * (1 - slow);
        // A damaged aircraft wobbles, more the faster it flies.
        if (w > 0) tilt += w * std::sin((2 * w + 2) * static_cast<float>(m_tickCount) / 60);
    }
    constexpr float THIRD_PI = QMath::PI / 3;
    player.targetAngle = player.direction() * std::clamp(1.5f * getTargetAngle(), -THIRD_PI, THIRD_PI);
    player.speed.z = (QMath::normalizedAngle(-m_steering.angle2 - tilt) * -15 - p.z * 0.3f) * 0.05f;
    return PlayerContact{bottom, s2, onGround};
}

void Skyfray::checkPlayer(const PlayerContact& contact) {
    AirplaneObj& player = *m_player;
    // The bottom and speed of the tick's first step, before the objects moved.
    // A plane kept moving in the water never slows below the crash speed, so
    // a second in the water is a ditching too: nothing flies out of the sea.
    m_ditchedTicks = contact.bottom > 0 ? m_ditchedTicks + 1 : 0;
    ++m_missionTicks;
    const char* lost = nullptr;
    if (contact.bottom > 0 && (contact.s2 < 1 || m_ditchedTicks > fps())) {
        lost = "Crash landing!";
    } else if (player.isDead()) {
        lost = "Airplane destroyed!";
    } else if (isStranded(contact)) {
        lost = "Out of fuel!";
    }
    if (lost) {
        // A first lesson's opening minute forgives: the plane is back on
        // the runway instead of the mission ending.
        if (mission().options.find("tutorial") != std::string::npos && m_missionTicks <= TUTORIAL_SECONDS * fps()) {
            putBackOnRunway();
            return;
        }
        setFailed(lost);
    } else {
        // Damage lowers the repair limit; only the home base raises it again.
        const float full = player.model()->hitpoints;
        mission().maxPlayerHitpoints = std::min({full, player.hitpoints() + 0.3f * full, mission().maxPlayerHitpoints});
        player.setHitpoints(
            std::min(player.hitpoints() + full / (static_cast<float>(fps()) * 60), mission().maxPlayerHitpoints));
    }
    if (player.isTurning()) return;
    const bool assisted = aimAssisted() && m_objectives.m_destroyObjs;
    for (size_t i = 0; i < player.weapons.size(); ++i) {
        Weapon& weapon = player.weapons[i];
        const bool gun = i > 0 && weapon.model->speed > 0;
        const float bend =
            assisted && gun ? AimAssist::bend(player, *weapon.model, *m_objectives.m_destroyObjs, m_scale) : 0;
        weapon.onTick(*this, m_controls.isPressing(i == 0 ? ButtonIdBomb : ButtonIdGun), bend);
    }
}

bool Skyfray::aimAssisted() const {
    // Unset: on for touch and a tilted device, off for keys and sticks.
    return m_aimAssistSetting < 0 ? !m_steering.fromControls : m_aimAssistSetting != 0;
}

void Skyfray::putBackOnRunway() {
    AirplaneObj& player = *m_player;
    player.setPos(m_playerStart.pos);
    player.speed = PointF3::ZERO;
    player.setAngle(m_playerStart.angle);
    player.setDirection(m_playerStart.direction);
    player.m_tyresDown = 1;
    player.setHitpoints(player.model()->hitpoints);
    mission().maxPlayerHitpoints = player.model()->hitpoints;
    // Long enough to fill the tank and the guns.
    player.reload(100);
    m_ditchedTicks = m_strandedTicks = 0;
    showMessage("Back on the runway - try again!", false);
}

void Skyfray::holdBraked(AirplaneObj& player) {
    // The wheels settling on the ground would nudge it on a little every
    // tick; the brakes keep it where it first stood.
    if (!m_brakedX) m_brakedX = player.pos().x;
    const PointF3 p = player.pos();
    player.setPos(PointF3(*m_brakedX, p.y, p.z));
    player.speed.x = 0;
}

bool Skyfray::isStranded(const PlayerContact& contact) {
    // On the ground with an empty tank anywhere but on the home base, where
    // the brake refuels, nothing can carry the plane back into the air (the
    // gliding power only creeps it along): after a moment to see it, the
    // mission ends rather than leave nothing to do but restart.
    AirplaneObj& player = *m_player;
    const bool stranded = player.fuel == 0 && contact.onGround && contact.s2 < CRAWLING_SPEED2 &&
                          m_terrain.getBaseIndex(player.pos().x) != 0;
    m_strandedTicks = stranded ? m_strandedTicks + 1 : 0;
    return m_strandedTicks > STRANDED_SECONDS * fps();
}

void Skyfray::onPlayerStopped(float secs) {
    const float x = m_player->pos().x;
    const int b = m_terrain.getBaseIndex(x);
    if (b == 0) {
        QSettings settings(*context());
        m_hints.onStoppedAtHome(settings);
        if (m_missionAccomplished) {
            const int pm = getMissionId(m_pageId, m_missionId);
            progress().setMissionStatus(
                m_campaignId, pm, std::max(progress().getMissionStatus(m_campaignId, pm), m_objectives.starBits()));
            setMode(Mode::Completed);
            m_menus.selectMenu(std::make_shared<GameMenuMsg>(*this, GameMenuMsg::Action::End));
            // Played once in a while: not kept loaded.
            m_audio.playSound("completed", nullptr, false);
        } else {
            if (m_reloading >= 0 && mission().options.find("noreload") != std::string::npos) applyNoReload();
            mission().maxPlayerHitpoints = m_player->model()->hitpoints;
            const bool more = m_player->reload(secs);
            float n = m_reloading + secs * 0.5f;
            if (!more) n = std::min(n, std::ceil(m_reloading));
            m_reloading = n;
        }
    }
    if (b < 0 || !m_objectives.m_protectRescueObjs) return;
    // Copied: delivering removes entries from the rescue list.
    const std::vector<Obj*> rescue = *m_objectives.m_protectRescueObjs;
    for (Obj* obj : rescue) {
        if (!obj->parent() && std::fabs(obj->pos().x - x) < 30 * m_scale) {
            takeOutOfObjs(obj);
            obj->setParent(m_player);
        }
        if (obj->parent() && b == 0) {
            m_objectives.deliver(obj);
        }
    }
}
