#include "game/flight/PlayerFlight.h"

#include <algorithm>
#include <cmath>

#include "framework/geometry/QMath.h"
#include "framework/shell/QSettings.h"
#include "game/flight/AimAssist.h"
#include "game/flight/PilotControls.h"
#include "game/models/MachineModel.h"
#include "game/models/WeaponModel.h"
#include "game/objects/AirplaneObj.h"
#include "game/world/SkyfrayEngine.h"

using Mode = SkyfrayEngine::Mode;

PlayerFlight::PlayerFlight(SkyfrayEngine& world, const PilotControls& controls, QMenuNotes& notes, Landing& landing)
    : m_world(world), m_rules(world.flightRules()), m_controls(controls), m_notes(notes), m_landing(landing) {}

void PlayerFlight::clear() {
    m_ditchedTicks = 0;
    m_strandedTicks = 0;
    m_brakedX.reset();
}

void PlayerFlight::startMission(const QSettings& settings) {
    m_hints.startMission(settings);
    m_aimAssistSetting = settings.getInt(AimAssist::KEY_AIM_ASSIST, -1);
    m_assists.startMission(Assists::read(settings));
    m_missionTicks = 0;
    AirplaneObj& player = *m_world.playerPlane();
    m_playerStart = Start{player.pos(), player.angle(), player.direction()};
}

void PlayerFlight::fly(int ticks, float secs, int tickCount) {
    const PointF3 p = m_world.playerPlane()->pos();
    int nearBase = -1;
    if (m_world.mode() == Mode::Play) {
        nearBase = approachBases(p, secs);
        m_rules.checkObjectives();
    }
    for (int i = 0; i < ticks; ++i) {
        const PlayerContact contact = tickPlayer(secs, tickCount);
        m_world.stepEnemies();
        m_world.stepObjects();
        if (m_world.mode() == Mode::Play) checkPlayer(contact);
        // stepObjects has let the queue join already; shots fired above join
        // at the end of the tick.
        m_world.objects().joinWaiting();
    }
    if (m_world.mode() == Mode::Play) teach(nearBase);
}

void PlayerFlight::teach(int nearBase) {
    SkyfrayEngine& w = m_world;
    const PointF3 p = w.playerPlane()->pos();
    const float ground = w.groundHeight(static_cast<float>(static_cast<int>(p.x)));
    const FlightHints::Flight flight{p.y + w.playerPlane()->height() < ground - 10 * w.worldScale(), nearBase == 0,
                                     w.reloading() >= 0};
    QSettings settings(*w.context());
    m_hints.update(flight, settings, m_notes);
}

int PlayerFlight::approachBases(const PointF3& p, float secs) {
    SkyfrayEngine& w = m_world;
    int nearBase = -1;
    const std::vector<QPointF>& bases = w.terrain().bases();
    for (size_t i = 0; i < bases.size(); ++i) {
        const QPointF& base = bases[i];
        const float r = 800 * w.worldScale();
        const float c = base.x + base.y / 2 + r * (w.playerPlane()->direction() >= 0 ? -0.45f : 0.45f);
        if (std::fabs(p.x - c) < base.y + r &&
            p.y - w.groundHeight(static_cast<float>(static_cast<int>(c))) > -300 * w.worldScale()) {
            nearBase = static_cast<int>(i);
            break;
        }
    }
    if (nearBase < 0 && w.reloading() < 0) m_rules.setReloading(0);
    // Wheels that carry the plane stay down: a plane rolling on open ground
    // would otherwise come down on its belly.
    const float bottom = p.y + w.playerPlane()->height();
    const bool rolling = bottom + w.worldScale() > w.groundHeight(static_cast<float>(static_cast<int>(p.x)));
    const float target = nearBase >= 0 || rolling ? 1.0f : 0.0f;
    float& t = w.playerPlane()->m_tyresDown;
    const float step = 0.8f * secs;
    t = t < target ? std::min(target, t + step) : std::max(target, t - step);
    return nearBase;
}

PlayerFlight::PlayerContact PlayerFlight::tickPlayer(float secs, int tickCount) {
    SkyfrayEngine& w = m_world;
    AirplaneObj& player = *w.playerPlane();
    const PointF3 p = player.pos();
    const PointF3& v = player.speed;
    // The squared speed in reference pixels a tick, so that "stopped" and
    // "slow" mean the same at every screen size.
    const float s2 = (v.x * v.x + v.y * v.y) / (w.worldScale() * w.worldScale());
    const float bottom = p.y + player.height();
    const float g = w.groundHeight(static_cast<float>(static_cast<int>(p.x)));
    const bool onGround = bottom + w.worldScale() > g;
    const float slow = std::max(1 - std::max(s2 - 0.1f, 0.0f), 0.0f);
    if (onGround && (m_controls.isBraking() || player.isTurning() || w.mode() == Mode::Completed)) {
        if (w.mode() == Mode::Completed) {
            // The mission is over: the engine is off and burns nothing, and
            // once the plane has stopped its brakes hold it there.
            player.setAccelerate(w, 0);
            if (slow == 1) holdBraked(player);
        }
        // The thrust itself: in flight the throttle (and so the fuel burn)
        // stays where it was.
        player.acc = v.x * player.direction() > 0 ? -0.05f : 0.0f;
        if (slow == 1 && w.mode() == Mode::Play) onPlayerStopped(secs);
    } else if (player.isDead()) {
        // A destroyed plane's engine is out, as the machines' of the AI are.
        player.acc = 0;
    } else {
        player.setAccelerate(w, m_controls.isBraking() ? 0.6f : 1.0f);
    }
    if (w.control() == SkyfrayEngine::Control::Joystick && !player.isTurning() &&
        w.steering().joystickPower * std::cos(w.steering().joystickAngle) * player.targetDirection() < -0.3f) {
        w.swapDirection();
    }
    // A device without a tilt sensor steers as if it were held level, so the
    // joystick still works there.
    float tilt = w.camera().m_tilt;
    if (!onGround && slow < 1) {
        const float wobble = (0.5f - player.hitpoints() / player.model()->hitpoints) * 0.25f * (1 - slow);
        // A damaged aircraft wobbles, more the faster it flies.
        if (wobble > 0) tilt += wobble * std::sin((2 * wobble + 2) * static_cast<float>(tickCount) / 60);
    }
    constexpr float THIRD_PI = QMath::PI / 3;
    player.targetAngle = player.direction() * std::clamp(1.5f * m_rules.getTargetAngle(), -THIRD_PI, THIRD_PI);
    player.speed.z = (QMath::normalizedAngle(-w.steering().angle2 - tilt) * -15 - p.z * 0.3f) * 0.05f;
    m_assists.fly(player, w.control() == SkyfrayEngine::Control::Joystick
                              ? w.steering().joystickPower > 0
                              : std::fabs(m_rules.getTargetAngle()) > Assists::LEVEL_TILT);
    return PlayerContact{bottom, s2, onGround};
}

void PlayerFlight::checkPlayer(const PlayerContact& contact) {
    SkyfrayEngine& w = m_world;
    AirplaneObj& player = *w.playerPlane();
    // The bottom and speed of the tick's first step, before the objects moved.
    // A plane kept moving in the water never slows below the crash speed, so
    // a second in the water is a ditching too: nothing flies out of the sea.
    m_ditchedTicks = contact.bottom > 0 ? m_ditchedTicks + 1 : 0;
    ++m_missionTicks;
    const char* lost = nullptr;
    if (contact.bottom > 0 && (contact.s2 < 1 || m_ditchedTicks > w.fps())) {
        lost = "Crash landing!";
    } else if (player.isDead()) {
        lost = "Airplane destroyed!";
    } else if (isStranded(contact)) {
        lost = "Out of fuel!";
    }
    if (lost) {
        // A first lesson's opening minute forgives: the plane is back on
        // the runway instead of the mission ending.
        if (w.mission().options.find("tutorial") != std::string::npos && m_missionTicks <= TUTORIAL_SECONDS * w.fps()) {
            putBackOnRunway();
            return;
        }
        w.setFailed(lost);
    } else {
        // Damage lowers the repair limit; only the home base raises it again.
        const float full = player.model()->hitpoints;
        w.mission().maxPlayerHitpoints =
            std::min({full, player.hitpoints() + 0.3f * full, w.mission().maxPlayerHitpoints});
        player.setHitpoints(
            std::min(player.hitpoints() + full / (static_cast<float>(w.fps()) * 60), w.mission().maxPlayerHitpoints));
    }
    if (player.isTurning()) return;
    fire(player);
}

void PlayerFlight::fire(AirplaneObj& player) {
    SkyfrayEngine& w = m_world;
    const bool assisted = aimAssisted() && w.objectives().m_destroyObjs;
    for (size_t i = 0; i < player.weapons.size(); ++i) {
        Weapon& weapon = player.weapons[i];
        const bool gun = i > 0 && weapon.model->speed > 0;
        const float bend =
            assisted && gun ? AimAssist::bend(player, *weapon.model, *w.objectives().m_destroyObjs, w.worldScale()) : 0;
        weapon.onTick(w, m_controls.isFiring(i == 0 ? 0 : 1), bend);
    }
}

bool PlayerFlight::aimAssisted() const {
    // Unset: on for touch and a tilted device, off for keys and sticks.
    return m_aimAssistSetting < 0 ? !m_world.steering().fromControls : m_aimAssistSetting != 0;
}

void PlayerFlight::putBackOnRunway() {
    SkyfrayEngine& w = m_world;
    AirplaneObj& player = *w.playerPlane();
    player.setPos(m_playerStart.pos);
    player.speed = PointF3::ZERO;
    player.setAngle(m_playerStart.angle);
    player.setDirection(m_playerStart.direction);
    player.m_tyresDown = 1;
    player.setHitpoints(player.model()->hitpoints);
    w.mission().maxPlayerHitpoints = player.model()->hitpoints;
    // Long enough to fill the tank and the guns.
    player.reload(100);
    m_ditchedTicks = m_strandedTicks = 0;
    w.showMessage("Back on the runway - try again!", false);
}

void PlayerFlight::holdBraked(AirplaneObj& player) {
    // The wheels settling on the ground would nudge it on a little every
    // tick; the brakes keep it where it first stood.
    if (!m_brakedX) m_brakedX = player.pos().x;
    const PointF3 p = player.pos();
    player.setPos(PointF3(*m_brakedX, p.y, p.z));
    player.speed.x = 0;
}

bool PlayerFlight::isStranded(const PlayerContact& contact) {
    // On the ground with an empty tank anywhere but on the home base, where
    // the brake refuels, nothing can carry the plane back into the air (the
    // gliding power only creeps it along): after a moment to see it, the
    // mission ends rather than leave nothing to do but restart.
    AirplaneObj& player = *m_world.playerPlane();
    const bool stranded = player.fuel == 0 && contact.onGround && contact.s2 < CRAWLING_SPEED2 &&
                          m_world.terrain().getBaseIndex(player.pos().x) != 0;
    m_strandedTicks = stranded ? m_strandedTicks + 1 : 0;
    return m_strandedTicks > STRANDED_SECONDS * m_world.fps();
}

void PlayerFlight::onPlayerStopped(float secs) {
    SkyfrayEngine& w = m_world;
    const float x = w.playerPlane()->pos().x;
    const int b = w.terrain().getBaseIndex(x);
    if (b == 0) {
        QSettings settings(*w.context());
        m_hints.onStoppedAtHome(settings);
        if (w.missionAccomplished()) {
            const int pm = CampaignProgress::getMissionId(w.getPageId(), w.getMissionId());
            w.progress().setMissionStatus(
                w.getCampaignId(), pm,
                std::max(w.progress().getMissionStatus(w.getCampaignId(), pm), w.objectives().starBits()));
            w.setMode(Mode::Completed);
            m_landing.onLandedAccomplished();
        } else {
            if (w.reloading() >= 0 && w.mission().options.find("noreload") != std::string::npos)
                m_rules.applyNoReload();
            w.mission().maxPlayerHitpoints = w.playerPlane()->model()->hitpoints;
            const bool more = w.playerPlane()->reload(secs);
            float n = w.reloading() + secs * 0.5f;
            if (!more) n = std::min(n, std::ceil(w.reloading()));
            m_rules.setReloading(n);
        }
    }
    if (b < 0 || !w.objectives().m_protectRescueObjs) return;
    // Copied: delivering removes entries from the rescue list.
    const std::vector<Obj*> rescue = *w.objectives().m_protectRescueObjs;
    for (Obj* obj : rescue) {
        if (!obj->parent() && std::fabs(obj->pos().x - x) < 30 * w.worldScale()) {
            m_rules.takeOutOfObjs(obj);
            obj->setParent(w.playerPlane());
        }
        if (obj->parent() && b == 0) {
            w.objectives().deliver(obj);
        }
    }
}
