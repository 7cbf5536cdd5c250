// The screens over the real content with one image damaged - missing, empty,
// cut short or garbage - walked as a player would: splash, main menu, the
// campaign map, the pre-flight screen, the flight and its pause, each drawn.
// A screen whose font or image failed draws without it, and the log names
// the file once.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QPainter.h"
#include "framework/menus/QBitmapMenuItem.h"
#include "framework/menus/QMenuTouchables.h"
#include "framework/menus/QMenus.h"
#include "game/app/Skyfray.h"
#include "game/screens/ScreenImages.h"
#include "platform/common/ContentFolder.h"
#include "support/FakeHost.h"
#include "support/StartedGame.h"

namespace {

// The order must match the HARMS names in nameOf, which are picked by the enumerator's number.
enum class Harm { Missing, Empty, Truncated, Garbage };

// The content folder with one image harmed.
class DamagedContent : public platform::ContentStore {
public:
    // Assets are asked for without their extension, so "menu/font/font_text.png" is kept as
    // "menu/font/font_text" for the comparison in load.
    DamagedContent(const platform::ContentStore& intact, std::string image, Harm harm)
        : m_intact(intact), m_asset(image.substr(0, image.rfind('.'))), m_harm(harm) {
        // The bytes come straight from the folder, as the harmed versions are made from the real
        // file. If it could not be opened, Truncated and Garbage would both turn into empty data.
        std::ifstream in(std::string(SKYFRAY_CONTENT_DIR) + "/" + image, std::ios::binary);
        m_bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::optional<std::vector<uint8_t>> load(std::string_view assetName, platform::AssetKind kind) const override {
        // The name alone decides, whatever the kind; everything else comes from the intact store.
        if (assetName != m_asset) return m_intact.load(assetName, kind);
        switch (m_harm) {
            case Harm::Missing:
                return std::nullopt;
            case Harm::Empty:
                return std::vector<uint8_t>();
            case Harm::Truncated:
                // Keeps the first third, so 3000 bytes become 1000: the file starts properly and
                // then breaks off.
                return std::vector<uint8_t>(m_bytes.begin(), m_bytes.begin() + m_bytes.size() / 3);
            case Harm::Garbage:
                break;
        }
        std::vector<uint8_t> garbage(m_bytes.size());
        // A fixed pattern of the file's own length (11, 48, 85, ... wrapping at 256), so each run
        // fails on the same bytes.
        for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = uint8_t(i * 37 + 11);
        return garbage;
    }

private:
    // Held by reference: the intact store has to outlive this one.
    const platform::ContentStore& m_intact;
    std::string m_asset;
    Harm m_harm;
    std::vector<uint8_t> m_bytes;
};

struct Damage {
    const char* image;
    Harm harm;
};

// Test names may hold only letters, digits and underscores, so the folder and punctuation go:
// font_text.png with Missing gives "fonttextpngMissing". The harm at the end keeps several cases
// of one image apart.
std::string nameOf(const Damage& d) {
    static const char* const HARMS[] = {"Missing", "Empty", "Truncated", "Garbage"};
    std::string name = d.image;
    name = name.substr(name.rfind('/') + 1);
    name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return !std::isalnum(uint8_t(c)); }), name.end());
    return name + HARMS[int(d.harm)];
}

class DamagedScreensTest : public testing::TestWithParam<Damage> {
protected:
    DamagedScreensTest()
        : intact(SKYFRAY_CONTENT_DIR, [this](std::string_view line) { host.log(line); }),
          content(intact, GetParam().image, GetParam().harm) {
        host.width = 1280;
        host.height = 720;
        host.safe = platform::SafeArea{0, 0, 1280, 720};
        // Set before start, so that the game finds it from its first frame.
        preferences.setInt(SkyfrayEngine::KEY_SHOW_HELP, 0);
        game.start({.host = &host, .preferences = &preferences, .content = &content}, "");
    }

    QMenus& menus() { return game->menus(); }
    // Frames of the game, each drawn, until the screens rest.
    void settle() {
        // Runs at least four frames, so a transition that has not begun on the first ones is not
        // mistaken for rest. The limit of 600 keeps an endless transition from hanging the test.
        for (int i = 0; i < 600; ++i) {
            game->onTick(1);
            QPainter painter;
            game->draw(painter);
            if (!menus().isTransitioning() && i > 2) return;
        }
    }
    // Finds a button by the picture it shows and presses the middle of the first match. Returns
    // false, without touching anything, when the picture did not load or no touchable item shows
    // it.
    bool tap(const std::string& image) {
        std::shared_ptr<QBitmap> wanted = QBitmap::load(image);
        for (const QMenuTouchables::Entry& e : QMenuTouchables::collect(menus())) {
            auto* bitmap = dynamic_cast<const QBitmapMenuItem*>(e.item);
            if (!wanted || !bitmap || !bitmap->pixmap || !bitmap->pixmap->showsSameImage(*wanted)) continue;
            const float x = float(e.rect.x + e.rect.w / 2), y = float(e.rect.y + e.rect.h / 2);
            game->onTouch(0, QTouchType::Down, x, y);
            game->onTouch(0, QTouchType::Up, x, y);
            return true;
        }
        return false;
    }
    int linesNaming(const std::string& file) const {
        // A line counts only if it begins with the file name and a colon; rfind from position 0
        // tests just the start.
        return int(std::count_if(host.logLines.begin(), host.logLines.end(),
                                 [&](const std::string& line) { return line.rfind(file + ":", 0) == 0; }));
    }

    // The order of these members matters. The intact store logs through host and content refers to
    // intact, so each comes after what it uses; game is last and is therefore destroyed first,
    // while all it was given still exists.
    FakeHost host;
    FakePreferences preferences;
    platform::ContentFolder intact;
    DamagedContent content;
    StartedGame game;
};

TEST_P(DamagedScreensTest, EveryScreenDrawsWithoutTheImageAndTheLogNamesItOnce) {
    settle();
    ASSERT_EQ(game->shownScreen(), "MainMenuMsg");
    if (!tap(ScreenImages::CONTINUE)) {
        // Without its own image the play button cannot be found by it.
        ASSERT_STREQ(GetParam().image, ScreenImages::CONTINUE);
        return;
    }
    settle();
    ASSERT_EQ(game->shownScreen(), "CampaignMenuMsg");
    // A pin that cannot be found ends the walk early, but the log is still checked below.
    if (tap(ScreenImages::PIN)) {
        settle();
        EXPECT_EQ(game->shownScreen(), "GameMenuMsg");
        if (tap(ScreenImages::CONTINUE)) {
            settle();
            for (int i = 0; i < 30; ++i) game->onTick(1);
            ASSERT_TRUE(game->onBack());  // the pause screen
            settle();
        }
    }
    // Zero lines would mean the failure went unreported, two or more that it was reported again as
    // the walk went on.
    EXPECT_EQ(linesNaming(GetParam().image), 1) << GetParam().image;
}

const Damage DAMAGES[] = {
    {"menu/font/font_text.png", Harm::Missing},      {"menu/font/font_text.png", Harm::Empty},
    {"menu/font/font_text.png", Harm::Truncated},    {"menu/font/font_text.png", Harm::Garbage},
    {"menu/font/font_title.png", Harm::Missing},     {"menu/font/font_title.png", Harm::Garbage},
    {"menu/font/font_numbers.png", Harm::Truncated}, {"menu/main_bg.jpg", Harm::Garbage},
    {"menu/map_ground.jpg", Harm::Missing},
};

INSTANTIATE_TEST_SUITE_P(Images, DamagedScreensTest, testing::ValuesIn(DAMAGES),
                         [](const testing::TestParamInfo<Damage>& info) { return nameOf(info.param); });

}  // namespace
