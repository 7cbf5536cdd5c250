// Every screen on a phone with a notch: each thing a finger taps is at least
// 9 mm wide and high and lies inside the safe area, and text is large enough
// to read. The phone is 844 x 390 at 160 pixels per inch (a 6-inch phone),
// with 47 px cut off at each side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QBitmapFont.h"
#include "framework/menus/QMenuTouchables.h"
#include "framework/menus/QMenus.h"
#include "framework/menus/QPageMenu.h"
#include "game/app/Skyfray.h"
#include "game/screens/GameMenuMsg.h"
#include "game/screens/ScreenImages.h"
#include "platform/common/ContentFolder.h"
#include "support/FakeHost.h"
#include "support/GameParts.h"
#include "support/StartedGame.h"

namespace {

constexpr float PHONE_DPI = 160;
constexpr float MM = PHONE_DPI / 25.4f;

class ThumbSizeTest : public testing::Test {
protected:
    ThumbSizeTest() : content(SKYFRAY_CONTENT_DIR, [this](std::string_view line) { host.log(line); }) {
        host.width = 844;
        host.height = 390;
        host.dpi = PHONE_DPI;
        host.safe = platform::SafeArea{47, 0, 750, 390};
        game.start({.host = &host, .preferences = &preferences, .content = &content}, "");
    }

    QMenus& menus() { return game->menus(); }
    void settle() {
        for (int i = 0; i < 600; ++i) {
            game->onTick(1);
            if (!menus().isTransitioning() && i > 2) return;
        }
    }
    const QMenuTouchables::Entry* entryFor(const std::string& msgClass) {
        m_entries = QMenuTouchables::collect(menus());
        for (const QMenuTouchables::Entry& e : m_entries)
            if (e.item->msg && QMenuTouchables::className(*e.item->msg) == msgClass) return &e;
        return nullptr;
    }
    void tapAt(const QRect& r) {
        const float x = static_cast<float>(r.x + r.w / 2), y = static_cast<float>(r.y + r.h / 2);
        game->onTouch(0, QTouchType::Down, x, y);
        game->onTouch(0, QTouchType::Up, x, y);
        settle();
    }
    bool tap(const std::string& msgClass) {
        const QMenuTouchables::Entry* e = entryFor(msgClass);
        if (!e) return false;
        tapAt(e->rect);
        return true;
    }

    // Every item on screen: a thumb's size, inside the safe area.
    void checkScreen(const std::string& screen) {
        SCOPED_TRACE(screen);
        int seen = 0;
        for (const QMenuTouchables::Entry& e : QMenuTouchables::collect(menus())) {
            const QRect& r = e.rect;
            if (r.x >= host.width || r.x + r.w <= 0) continue;  // on another page of the map
            ++seen;
            checkRect(QRectF(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                             static_cast<float>(r.h)),
                      e.item->msg ? QMenuTouchables::className(*e.item->msg) : "?");
        }
        EXPECT_GT(seen, 0) << "nothing to tap";
    }
    void checkRect(const QRectF& r, const std::string& what) {
        EXPECT_GE(r.w / MM, 9.0f) << what << " at " << r.x << "," << r.y;
        EXPECT_GE(r.h / MM, 9.0f) << what << " at " << r.x << "," << r.y;
        const platform::SafeArea& s = host.safe;
        EXPECT_GE(r.x, s.x) << what << " under the left cut-out";
        EXPECT_LE(r.x + r.w, s.x + s.width) << what << " under the right cut-out";
        EXPECT_GE(r.y, s.y) << what;
        EXPECT_LE(r.y + r.h, s.y + s.height) << what;
    }

    FakeHost host;
    FakePreferences preferences;
    platform::ContentFolder content;
    StartedGame game;
    std::vector<QMenuTouchables::Entry> m_entries;
};

TEST_F(ThumbSizeTest, EveryItemOfEveryScreenIsAThumbWideAndInsideTheSafeArea) {
    settle();
    ASSERT_EQ(game->shownScreen(), "MainMenuMsg");
    checkScreen("main menu");
    ASSERT_TRUE(game->onBack());
    settle();
    checkScreen("exit question");
    ASSERT_TRUE(tap("MainMenuMsg"));  // no
    ASSERT_TRUE(tap("CampaignMenuMsg"));
    ASSERT_EQ(game->shownScreen(), "CampaignMenuMsg");
    checkScreen("map, fresh");
    ASSERT_TRUE(tap("MethodMenuMsg"));  // the first flag
    ASSERT_EQ(game->shownScreen(), "HelpMenuMsg");
    checkScreen("help");
    ASSERT_TRUE(game->onBack());
    settle();
    ASSERT_EQ(game->shownScreen(), "GameMenuMsg");
    checkScreen("pre-flight");
    ASSERT_TRUE(game->onBack());  // into the flight
    settle();
    ASSERT_EQ(game->mode(), SkyfrayEngine::Mode::Play);
    ASSERT_TRUE(game->controls().m_buttons[TouchControls::ButtonIdMenu]);
    checkRect(game->controls().m_buttons[TouchControls::ButtonIdMenu]->rect, "pause button");
    ASSERT_TRUE(game->onBack());
    settle();
    checkScreen("pause");

    // The result of a completed mission, with the note of a finished page.
    for (int m = 0; m < 7; ++m) game->progress().setMissionStatus(0, m, 7);
    game->setMode(SkyfrayEngine::Mode::Completed);
    game->progress().setToldPageStatus(0);
    menus().selectMenu(std::make_shared<GameMenuMsg>(*game, GameMenuMsg::Action::End));
    settle();
    checkScreen("result with its note");
    game->progress().setToldPageStatus(3);  // the note has been seen
    game->setFailed("Crash landing!");
    settle();
    checkScreen("failed");

    // Every page of a map with every mission open.
    for (int p = 0; p < 3; ++p)
        for (int m = 0; m < 7; ++m) game->progress().setMissionStatus(0, p * 100 + m, 7);
    ASSERT_TRUE(tap("CampaignMenuMsg"));
    ASSERT_EQ(game->shownScreen(), "CampaignMenuMsg");
    std::shared_ptr<QPageMenu> pages = screenContext(*game).mapMenu().lock();
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->pageCount(), 3);
    for (int p = 0; p < pages->pageCount(); ++p) {
        pages->setPage(p);
        settle();
        checkScreen("map page " + std::to_string(p + 1));
    }
}

// The height of a capital letter as the font draws it: the rows of its glyph
// in the font image that hold a solid pixel (the rows the font measured for
// kerning), times the font's scale.
float capitalHeight(const QBitmapFont& font) {
    QCBitmapFontChar* glyph = font.getFontChar(U'H');
    if (!glyph) return 0;
    const int rows = static_cast<int>(glyph->height()), width = static_cast<int>(glyph->width());
    int top = rows, bottom = -1;
    for (int row = 0; row < rows; ++row) {
        if (glyph->getKernLeft(row) >= width) continue;  // nothing solid in this row
        top = std::min(top, row);
        bottom = std::max(bottom, row);
    }
    return bottom < top ? 0 : static_cast<float>(bottom - top + 1) * font.mScale;
}

TEST_F(ThumbSizeTest, BodyTextIsTwoMillimetresHighAndHeadingsLarger) {
    settle();
    const float small = capitalHeight(*screenContext(*game).fonts().tinyText),
                body = capitalHeight(*screenContext(*game).fonts().text),
                title = capitalHeight(*screenContext(*game).fonts().title);
    EXPECT_GE(small / MM, 2.0f);
    EXPECT_GE(small, 0.025f * static_cast<float>(host.height));
    EXPECT_GE(body, small);
    EXPECT_GT(title, body);
}

}  // namespace
