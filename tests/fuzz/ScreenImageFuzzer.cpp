// Feeds arbitrary bytes to the screens as one of their fonts or images (the
// first byte picks which), then builds and draws the splash, the main menu,
// the campaign map and the pre-flight screen of the fixture content. Every
// screen draws, with or without the image; none may crash.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QPainter.h"
#include "framework/shell/QRandom.h"
#include "game/app/Skyfray.h"
#include "game/screens/CampaignMenuMsg.h"
#include "game/screens/GameMenuMsg.h"
#include "game/screens/ScreenImages.h"
#include "game/world/FixtureContent.h"
#include "support/FakeHost.h"

namespace {

// The fonts, then every image the screens list.
std::vector<std::string> harmedNames() {
    std::vector<std::string> names;
    for (const Skyfray::FontLayout& layout : Skyfray::fontLayouts(1)) names.push_back(layout.image);
    for (const ScreenImages::Entry& entry : ScreenImages::ALL) names.push_back(entry.name);
    for (std::string& name : names) name = name.substr(0, name.rfind('.'));
    return names;
}

struct Fixture {
    Fixture() {
        addFolder(content, std::string(SKYFRAY_FIXTURES) + "/missions");
        services.host = &host;
        services.content = &content;
        services.preferences = &preferences;
        QContext::instance().attach(services);
    }
    FakeHost host;
    FakeContent content;
    FakePreferences preferences;
    platform::Platform services;
};

void showAndDraw(Skyfray& game, std::shared_ptr<QMenuMsg> screen) {
    if (screen) game.menus().selectMenu(std::move(screen));
    for (int frame = 0; frame < 3; ++frame) {
        game.onTick(1);
        QPainter painter;
        game.draw(painter);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fixture fixture;
    static const std::vector<std::string> names = harmedNames();
    if (size < 1) return 0;
    const std::string& asset = names[data[0] % names.size()];
    const auto key = std::make_pair(asset, platform::AssetKind::Image);
    fixture.content.items[key] = std::vector<uint8_t>(data + 1, data + size);
    fixture.host.logLines.clear();
    QRandom::shared().seed(1);
    {
        Skyfray game;
        game.onCreated();
        game.onViewCreated();  // the fonts, and the splash screen
        showAndDraw(game, nullptr);
        game.loadContent();
        showAndDraw(game, std::make_shared<CampaignMenuMsg>(game, 0, nullptr));
        game.setMission(0, 0);
        if (game.loadMission()) showAndDraw(game, std::make_shared<GameMenuMsg>(game));
    }
    fixture.content.items.erase(key);
    QBitmap::releaseTextures();
    return 0;
}
