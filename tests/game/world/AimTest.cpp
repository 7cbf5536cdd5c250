// Shallow dives on the first gun of mission 0-1-1, as a newcomer flies them:
// a few distances, dive angles and small aiming errors, the guns held down
// through the pass. Counts the hits of each pass with and without the aim
// assist.

#include <cstdio>

#include "game/flight/AimAssist.h"
#include "game/world/CampaignFixture.h"

namespace {

constexpr float DEGREE = 0.017453292f;

}  // namespace

class AimTest : public testing::Test, public CampaignFixture {
protected:
    // Hits on the gun in one pass from dx reference pixels before it, diving
    // at `dive` degrees toward it with the nose `error` degrees off it and the
    // flight path five degrees flatter than the nose.
    int pass(float dx, float dive, float error) {
        EXPECT_TRUE(fly(CampaignMission{0, 0}, {{AimAssist::KEY_AIM_ASSIST, assist ? 1 : 0}}));
        Obj* gun = nullptr;
        for (Obj* obj : game->objs()) {
            if (obj->model()->name == "gun/aa" && (!gun || obj->pos().x < gun->pos().x)) gun = obj;
        }
        EXPECT_NE(gun, nullptr);
        if (!gun) return 0;
        auto& hittable = static_cast<HitObj&>(*gun);
        const float full = hittable.hitpoints();
        const float k = game->scale();
        const float nose = -(dive + error) * DEGREE;
        const float path = nose + 5 * DEGREE;  // the flight path lags the nose
        player().m_tyresDown = 0;
        player().setPos(PointF3(gun->pos().x - dx * k, gun->pos().y - dx * k * std::tan(dive * DEGREE), 0));
        player().setAngle(nose);
        player().speed = PointF3(6 * k * std::cos(path), -6 * k * std::sin(path), 0);
        game->steering().angle1 = -nose / 1.5f;
        hold(TouchControls::ButtonIdGun);
        int hits = 0;
        for (int tick = 0; tick < 120 && playing() && player().pos().x < gun->pos().x; ++tick) {
            player().setHitpoints(player().model()->hitpoints);
            game->onTick(1);
            if (hittable.hitpoints() < full) ++hits;
            hittable.setHitpoints(full);
        }
        return hits;
    }
    // Hits per pass over the set of dives.
    float hitsPerPass(bool withAssist) {
        assist = withAssist;
        int hits = 0, passes = 0;
        for (float dx : {450.0f, 350.0f, 250.0f}) {
            for (float dive : {8.0f, 14.0f, 20.0f}) {
                for (float error : {-5.0f, -2.5f, 0.0f, 2.5f, 5.0f}) {
                    hits += pass(dx, dive, error);
                    ++passes;
                }
            }
        }
        return static_cast<float>(hits) / static_cast<float>(passes);
    }
    bool assist = false;
};

TEST_F(AimTest, TheAimAssistTurnsShallowDivesIntoHits) {
    const float without = hitsPerPass(false);
    const float with = hitsPerPass(true);
    std::printf("hits per pass on the gun: %.2f without the aim assist, %.2f with it\n", without, with);
    EXPECT_GT(with, 1.2f * without);
}
