// A simple scripted pilot flies every mission of the campaign with the
// player's own controls - the steering angle and the buttons - and reads
// only what the screen shows: where the targets are. It takes off, climbs,
// flies to the nearest target, fires, goes home and lands. How far it gets
// is a difficulty figure per mission, printed as a table; it is not a
// pass-or-fail check, since a better pilot does better.
#include <cmath>
#include <cstdio>

#include "game/models/WeaponModel.h"
#include "game/world/CampaignFixture.h"

namespace {

constexpr float DEG = 0.017453292f;

struct Figure {
    std::string mission;
    int targets = 0;    // to destroy at the start, optional ones included
    int destroyed = 0;  // of those
    std::string outcome;
    int seconds = 0;
};

class Autopilot : public CampaignFixture {
public:
    Figure fly(const CampaignMission& m, int seconds) {
        Figure figure;
        figure.mission = m.name();
        if (!CampaignFixture::fly(m)) {
            figure.outcome = "does not load";
            return figure;
        }
        const auto& destroy = game->objectives().m_destroyObjs;
        std::vector<Obj*> targets = destroy ? std::vector<Obj*>(destroy->begin(), destroy->end()) : std::vector<Obj*>{};
        figure.targets = int(targets.size());
        int tick = 0;
        for (; tick < seconds * FPS && playing(); ++tick) {
            control();
            game->onTick(1);
        }
        for (Obj* t : targets) figure.destroyed += t->isDead();
        figure.seconds = tick / FPS;
        if (game->mode() == SkyfrayEngine::Mode::Completed)
            figure.outcome = "completed, stars " + std::to_string(status(m));
        else if (game->mode() == SkyfrayEngine::Mode::Failed)
            figure.outcome =
                game->mission().endText.empty() ? "failed: an objective" : "failed: " + game->mission().endText;
        else
            figure.outcome = game->missionAccomplished() ? "accomplished, not landed" : "time up";
        return figure;
    }

private:
    float scale() const { return game->worldScale(); }
    float altitude() { return game->groundHeight(player().pos().x) - player().pos().y; }  // world pixels
    bool onGround() { return altitude() < player().height() + 2 * scale(); }

    // The nearest live target ahead of the nose, else behind.
    Obj* nearestTarget() {
        const auto& destroy = game->objectives().m_destroyObjs;
        if (!destroy) return nullptr;
        const float x = player().pos().x, facing = player().direction();
        const float width = game->terrain().worldWidth();
        Obj* best = nullptr;
        float bestCost = 1e30f;
        for (Obj* o : *destroy) {
            if (o->isDead() || o->pos().x < 0 || o->pos().x > width) continue;
            const float dx = (o->pos().x - x) * facing;
            const float cost = dx >= 0 ? dx : 3 * -dx + 600 * scale();
            if (cost < bestCost) {
                bestCost = cost;
                best = o;
            }
        }
        return best;
    }
    // The weapon button for obj: the guns when they hurt it, else the first weapon.
    int buttonFor(Obj* obj) {
        const auto& weapons = player().weapons;
        if (weapons.back().model->damage >= 0.1f * obj->model()->hitpoints) return TouchControls::ButtonIdGun;
        const bool forbidden = game->mission().options.find("nobombs") != std::string::npos;
        return forbidden ? TouchControls::ButtonIdGun : TouchControls::ButtonIdBomb;
    }
    // Steers the nose toward pitch (radians, nose up positive).
    void pitch(float angle) { game->steering().angle1 = -std::clamp(angle, -40 * DEG, 40 * DEG) / 1.5f; }
    void turnToward(float x) {
        if ((x - player().pos().x) * player().direction() < -200 * scale()) game->swapDirection();
    }

    void control() {
        hold(TouchControls::ButtonIdGun, false);
        hold(TouchControls::ButtonIdBomb, false);
        hold(TouchControls::ButtonIdSlow, false);
        const float s = scale();
        if (onGround() && std::fabs(player().speed.x) < 6.5f) {
            pitch(0);  // roll for speed
            if (!game->missionAccomplished()) return;
        }
        if (game->missionAccomplished() || !nearestTarget()) return goHome();
        if (altitude() < 120 * s && std::fabs(player().pos().x - homeX) < 1600 * s)
            return pitch(14 * DEG);  // climb out
        Obj* target = nearestTarget();
        turnToward(target->pos().x);
        const PointF3 p = player().pos(), t = target->pos();
        const float dx = (t.x - p.x) * player().direction();
        const int button = buttonFor(target);
        float want;
        if (button == TouchControls::ButtonIdBomb) {
            // Level at 120 over the target, released a little ahead of it.
            want = std::atan2((p.y - (game->groundHeight(t.x) - 120 * s)) * 0.02f, 1.0f);
            if (dx > 0 && dx < std::fabs(player().speed.x) * 9) hold(TouchControls::ButtonIdBomb);
        } else if (dx > 0 && dx < 450 * s) {
            // Nose on the target, guns when lined up.
            want = std::max(std::atan2(p.y - t.y, dx), -30 * DEG);
            if (std::fabs(player().angle() - want) < 4 * DEG) hold(TouchControls::ButtonIdGun);
        } else {
            const float cruise = target->isAirplane() ? game->groundHeight(t.x) - t.y : 200 * s;
            want = std::clamp(std::atan2((cruise - altitude()) * 0.01f, 1.0f), -20 * DEG, 12 * DEG);
        }
        // Pull up in time: a dive needs room to level out.
        const float floor = (60 + 200 * std::max(0.0f, -player().angle())) * s;
        if (altitude() < floor && want < 8 * DEG) want = 12 * DEG;
        pitch(want);
    }

    void goHome() {
        const float s = scale();
        float homeTarget = homeX;
        if (auto& rescue = game->objectives().m_protectRescueObjs) {
            for (Obj* o : *rescue) {
                if (!o->parent()) {
                    homeTarget = o->pos().x;
                    break;
                }
            }
        }
        turnToward(homeTarget);
        const float dx = (homeTarget - player().pos().x) * player().direction();
        if (onGround()) {
            pitch(0);
            if (dx < 300 * s) hold(TouchControls::ButtonIdSlow);
            return;
        }
        // A glide path down to the runway's start, 400 short of the spot.
        const float want = std::clamp((dx - 400 * s) * 0.12f, 0.0f, 220 * s);
        if (dx < 900 * s) hold(TouchControls::ButtonIdSlow);
        pitch(std::atan2((want - altitude()) * 0.01f, 1.0f) * 0.6f);
    }
};

}  // namespace

TEST(CampaignAutopilot, RecordsHowFarASimplePilotGetsInEveryMission) {
    std::printf("%-7s %-9s %-30s %s\n", "mission", "destroyed", "outcome", "seconds");
    for (const CampaignMission& m : campaignMissions()) {
        Autopilot pilot;
        const Figure f = pilot.fly(m, 180);
        std::printf("%-7s %3d of %-3d %-30s %d\n", f.mission.c_str(), f.destroyed, f.targets, f.outcome.c_str(),
                    f.seconds);
        EXPECT_NE(f.outcome, "does not load");
    }
}
