// Every mission of the campaign is flown to its end through the game's own
// rules: targets die to shots of the player's guns placed on them, allies are
// given the time to arrive, people waiting for rescue are picked up where
// they stand and flown home, and the mission ends with a stop on the home
// base. The player is kept from harm meanwhile (this proves the objectives
// can be met, not that a pilot survives them); the autopilot test measures
// that side.

#include "game/world/CampaignFixture.h"

namespace {

constexpr int GAME_MINUTE = 60 * CampaignFixture::FPS;

}  // namespace

class CampaignWinnableTest : public testing::TestWithParam<CampaignMission>, public CampaignFixture {
protected:
    // One tick with the player kept whole, and at rest where it is parked.
    void step() {
        player().setHitpoints(player().model()->hitpoints);
        if (parkedAt) standAt(*parkedAt);
        game->onTick(1);
    }
    // Parked with the brake on at x from now on; nothing for in the air.
    void park(std::optional<float> x) {
        parkedAt = x;
        hold(TouchControls::ButtonIdSlow, x.has_value());
        if (x) standAt(*x);
    }
    void steps(int n) {
        for (int i = 0; i < n && playing(); ++i) step();
    }
    std::optional<float> parkedAt;

    bool has(const char* option) const { return game->mission().options.find(option) != std::string::npos; }
    bool isTarget(Obj* obj) const {
        return game->objectives().m_destroyObjs && game->objectives().m_destroyObjs->count(obj);
    }

    // The weapon a pilot would take to obj: the guns when they can hurt it
    // (armour shrugs off hits below a tenth of its hitpoints), else the
    // first weapon - unless the mission forbids that one.
    WeaponModel* weaponFor(Obj* obj, bool firstAllowed) {
        const float armour = 0.1f * obj->model()->hitpoints;
        const auto& weapons = player().weapons;
        for (size_t i = weapons.size(); i-- > 0;) {
            if (i == 0 && !firstAllowed && weapons.size() > 1) break;
            if (weapons[i].model->damage >= armour) return weapons[i].model;
        }
        return nullptr;
    }
    // Shots of the player's weapon placed on obj until it is no longer a target.
    void shootDown(Obj* obj, bool firstAllowed) {
        WeaponModel* weapon = weaponFor(obj, firstAllowed);
        ASSERT_NE(weapon, nullptr) << obj->model()->name << " at x " << obj->pos().x
                                   << ": no weapon the mission allows can hurt it";
        // Until it dies: a target can also leave the target set by arriving.
        for (int shot = 0; shot < 400 && !obj->isDead() && playing(); ++shot) {
            MoveObj* moving = obj->asMoveObj();
            const PointF3 speed = moving ? moving->speed : PointF3(0, 0, 0);
            ShotObj* bullet = ShotObj::create(weapon, obj->pos(), speed, 0, weapon->ticks);
            bullet->setDirection(1);
            game->appendObj(bullet);
            step();
        }
        EXPECT_TRUE(obj->isDead()) << obj->model()->name << " at x " << obj->pos().x << " survives 400 hits of "
                                   << weapon->name;
    }
    // Every destroy target whose group is in `groups` (-1: the main objective).
    void shootTargets(const std::vector<int>& groups) {
        if (!game->objectives().m_destroyObjs) return;
        std::vector<Obj*> targets(game->objectives().m_destroyObjs->begin(), game->objectives().m_destroyObjs->end());
        // Those that must not arrive go first.
        std::stable_partition(targets.begin(), targets.end(), [this](Obj* o) {
            return game->objectives().m_destroyStopObjs && game->objectives().m_destroyStopObjs->count(o);
        });
        for (Obj* obj : targets) {
            const int group = game->objectives().getTargetOptionalGroup(obj);
            if (std::find(groups.begin(), groups.end(), group) != groups.end() && isTarget(obj))
                shootDown(obj, !has("nobombs"));
        }
    }
    // Parked at home with the brake on until the allies have arrived and the
    // remaining targets have reached their ends, or `ticks` ran out.
    void waitAtHome(int ticks) {
        park(homeX);
        for (int i = 0; i < ticks && playing(); ++i) {
            const bool reaching =
                game->objectives().m_protectReachObjs && !game->objectives().m_protectReachObjs->empty();
            const bool arriving = game->objectives().m_destroyObjs && !game->objectives().m_destroyObjs->empty();
            if (!reaching && !arriving) break;
            standAt(homeX);
            step();
        }
    }
    void rescueEveryone() {
        if (!game->objectives().m_protectRescueObjs) return;
        const std::vector<Obj*> waiting = *game->objectives().m_protectRescueObjs;
        for (Obj* person : waiting) {
            park(person->pos().x + 10);
            steps(3);
            EXPECT_EQ(person->parent(), game->playerPlane())
                << "the person at x " << person->pos().x << " does not board";
        }
    }
    void landAtHome() {
        park(homeX);
        steps(300);
    }
    // Leaves the bases high over the sea left of home, firing the first
    // weapon once there when asked to.
    void leaveTheBases(bool fireFirstWeapon) {
        park(std::nullopt);
        flyAt(homeX / 4);
        steps(2);
        if (!fireFirstWeapon) return;
        hold(TouchControls::ButtonIdBomb);
        steps(1);
        hold(TouchControls::ButtonIdBomb, false);
        steps(1);
    }
};

TEST_P(CampaignWinnableTest, EveryObjectiveMetWithTheRestrictionsKeptEarnsAllThreeStars) {
    ASSERT_TRUE(fly(GetParam()));
    park(homeX);
    steps(1);
    shootTargets({-1, 0, 1, 2});
    waitAtHome(4 * GAME_MINUTE);
    EXPECT_FALSE(game->objectives().m_protectReachObjs && !game->objectives().m_protectReachObjs->empty())
        << "an ally is still on its way";
    rescueEveryone();
    landAtHome();
    EXPECT_EQ(game->mode(), SkyfrayEngine::Mode::Completed) << game->mission().endText;
    EXPECT_EQ(status(GetParam()), 7);
}

TEST_P(CampaignWinnableTest, BreakingTheRestrictionAndSkippingTheOptionalTargetsStillEarnsTheFirstStar) {
    ASSERT_TRUE(fly(GetParam()));
    park(homeX);
    steps(1);
    const bool restricted = has("nobombs") || has("noreload");
    leaveTheBases(has("nobombs"));
    if (has("noreload")) {
        // A reload stop after leaving the bases: the optional targets to
        // destroy are given up with the third star.
        park(homeX);
        steps(3);
    }
    if (restricted) {
        EXPECT_FALSE(game->objectives().missionStars[2]);
    }
    shootTargets({-1});
    // Optional targets left alone must be able to get away, or the mission
    // could never end without them.
    waitAtHome(4 * GAME_MINUTE);
    EXPECT_FALSE(game->objectives().m_destroyObjs && !game->objectives().m_destroyObjs->empty())
        << "optional targets that can neither be given up nor get away";
    rescueEveryone();
    landAtHome();
    EXPECT_EQ(game->mode(), SkyfrayEngine::Mode::Completed) << game->mission().endText;
    EXPECT_TRUE(status(GetParam()) & 1);
    if (restricted) {
        EXPECT_FALSE(status(GetParam()) & 4);
    }
}

TEST_P(CampaignWinnableTest, APlaneParkedOnTheHomeBaseIsLeftAloneForThirtySeconds) {
    ASSERT_TRUE(fly(GetParam()));
    const float full = player().model()->hitpoints;
    hold(TouchControls::ButtonIdSlow);
    int ticks = 0;
    for (; ticks < 30 * FPS && playing(); ++ticks) {
        standAt(homeX);
        game->onTick(1);
    }
    EXPECT_NE(game->mode(), SkyfrayEngine::Mode::Failed)
        << "after " << ticks / FPS
        << " s: " << (game->mission().endText.empty() ? "an objective failed" : game->mission().endText);
    EXPECT_EQ(game->terrain().getBaseIndex(player().pos().x), 0);
    EXPECT_EQ(player().hitpoints(), full) << "shot at while parked";
}

INSTANTIATE_TEST_SUITE_P(Campaign0, CampaignWinnableTest, testing::ValuesIn(campaignMissions()),
                         [](const testing::TestParamInfo<CampaignMission>& info) {
                             return "Mission" + std::to_string(info.param.page + 1) + "_" +
                                    std::to_string(info.param.mission + 1);
                         });
