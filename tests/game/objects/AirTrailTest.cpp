// Air trails far beyond the view are not made, and play does not notice:
// the same flight with the camera kept far away ends in the same state.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "framework/shell/QRandom.h"
#include "game/app/Skyfray.h"
#include "game/objects/AirplaneObj.h"
#include "platform/common/ContentFolder.h"
#include "support/FakeHost.h"
#include "support/StartedGame.h"

namespace {

struct Flight {
    std::string state;  // every object but the trails, and the next random draw
    int trails = 0;
    int trailsMade = 0;  // over the whole flight
};

class AirTrailTest : public testing::Test {
protected:
    AirTrailTest() : content(SKYFRAY_CONTENT_DIR, [this](std::string_view line) { host.log(line); }) {
        host.width = 1280;
        host.height = 720;
        host.safe = platform::SafeArea{0, 0, 1280, 720};
    }

    // The first mission flown for `ticks` with full throttle and the nose up
    // and down, optionally with the camera held far from everything.
    Flight fly(int ticks, bool cameraFarAway) {
        host.seed = 5;
        StartedGame game;
        game.start({.host = &host, .preferences = &preferences, .content = &content});
        Flight flight;
        if (!game->playerPlane()) return flight;
        for (int i = 0; i < ticks; ++i) {
            if (cameraFarAway) game->camera().m_x = 1e7f;
            game->steering().angle1 = (i / 240) % 2 ? 0.4f : -0.5f;
            const int before = countTrails(*game);
            game->onTick(1);
            flight.trailsMade += std::max(0, countTrails(*game) - before);
        }
        std::ostringstream state;
        for (Obj* obj : game->objs()) {
            if (obj->model()->name == "air_trail") continue;
            const PointF3 p = obj->pos();
            state << obj->model()->name << ' ' << p.x << ' ' << p.y << ' ' << p.z << ' ' << obj->angle() << '\n';
        }
        state << "random " << QRandom::shared().nextBits() << '\n';
        flight.state = state.str();
        flight.trails = countTrails(*game);
        return flight;
    }
    static int countTrails(Skyfray& game) {
        int n = 0;
        for (Obj* obj : game.objs()) n += obj->model()->name == "air_trail";
        return n;
    }

    FakeHost host;
    FakePreferences preferences;
    platform::ContentFolder content;
};

TEST_F(AirTrailTest, TrailsFarBeyondTheViewAreNotMadeAndPlayGoesTheSame) {
    const Flight seen = fly(1500, false);
    const Flight unseen = fly(1500, true);
    ASSERT_FALSE(seen.state.empty()) << "the first mission did not load";
    EXPECT_GT(seen.trailsMade, 0) << "the flight leaves trails where it is watched";
    EXPECT_EQ(unseen.trailsMade, 0);
    EXPECT_EQ(unseen.state, seen.state);
}

}  // namespace
