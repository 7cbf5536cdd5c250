// Feeds arbitrary bytes to the mission loader as the first mission of the
// fixture content folder, then flies it a sixth of a second. A mission that cannot be
// flown is refused with a log line; one that loads keeps every object's
// position a number.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "framework/shell/QRandom.h"
#include "game/app/Skyfray.h"
#include "game/objects/Obj.h"
#include "game/world/FixtureContent.h"
#include "support/FakeHost.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

struct Fixture {
    Fixture() {
        addFolder(content, std::string(SKYFRAY_FIXTURES) + "/missions");
        platform::Platform services;
        services.host = &host;
        services.content = &content;
        services.preferences = &preferences;
        QContext::instance().attach(services);
        QRandom::shared().seed(1);
        game = std::make_unique<Skyfray>();
        game->onCreated();
        game->onViewCreated();
    }
    FakeHost host;
    FakeContent content;
    FakePreferences preferences;
    std::unique_ptr<Skyfray> game;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fixture fixture;
    fixture.content.add("mission/0/1-1-1", platform::AssetKind::Data,
                        std::string(reinterpret_cast<const char*>(data), size));
    fixture.host.logLines.clear();
    QRandom::shared().seed(1);
    Skyfray& game = *fixture.game;
    game.setMission(0, 0);
    if (!game.startMission()) {
        check(!fixture.host.logLines.empty());
        return 0;
    }
    for (int tick = 0; tick < 10; ++tick) game.onTick(1);
    for (Obj* obj : game.objs()) check(std::isfinite(obj->pos().x) && std::isfinite(obj->pos().y));
    return 0;
}
