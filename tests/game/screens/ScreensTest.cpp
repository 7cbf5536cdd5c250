// The game's screens over the real content, driven as a player would: each
// test starts on the splash screen of a fresh installation, taps the items
// the screens list for the runner, and presses back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QPainter.h"
#include "framework/graphics/QParticles.h"
#include "framework/menus/QBitmapMenuItem.h"
#include "framework/menus/QMenuTouchables.h"
#include "framework/menus/QMenus.h"
#include "framework/menus/QMultiMenu.h"
#include "game/app/Skyfray.h"
#include "game/models/Model.h"
#include "game/objects/AirplaneObj.h"
#include "game/screens/GameMenuMsg.h"
#include "game/screens/GameStatusMenu.h"
#include "game/screens/HelpMenuMsg.h"
#include "game/screens/MainMenuMsg.h"
#include "game/screens/MissionMenuMsg.h"
#include "game/screens/ScreenImages.h"
#include "game/screens/StartScreen.h"
#include "game/screens/TargetKinds.h"
#include "game/world/Config.h"
#include "platform/common/ContentFolder.h"
#include "support/FakeAudioDevice.h"
#include "support/FakeHost.h"
#include "support/GameParts.h"
#include "support/StartedGame.h"

namespace {

// The shared start for the tests below: a 1280 x 720 game on fake parts, already on its splash
// screen when a test body begins. A test presses with tap() or onBack(), lets settle() run the
// frames that follow, then asks find() or shownScreen() what the player now sees. Neither pressing
// nor finding runs a tick, so a check made straight after a tap sees the game before time has
// moved.
class ScreensTest : public testing::Test {
protected:
    // The content's log callback writes to the host, so the host must be declared, and thus built,
    // before the content. The size and safe area are set before start() hands the host to the
    // game.
    ScreensTest() : content(SKYFRAY_CONTENT_DIR, [this](std::string_view line) { host.log(line); }) {
        host.width = 1280;
        host.height = 720;
        host.safe = platform::SafeArea{0, 0, 1280, 720};
        game.start({.host = &host, .preferences = &preferences, .content = &content, .audio = &audio}, "");
    }

    QMenus& menus() { return game->menus(); }
    // Frames of the game until the screens rest (at most ten seconds).
    void settle() {
        // The first three ticks can't end the wait: a tap may need a tick or so before its
        // transition begins, and an early return would take the old screen for the settled one. If
        // 600 ticks pass the wait just ends, and the caller's next check has to notice.
        for (int i = 0; i < 600; ++i) {
            game->onTick(1);
            if (!menus().isTransitioning() && i > 2) return;
        }
    }
    // Returns void because ASSERT needs that; a failure leaves this helper, not the test that
    // called it.
    void toMainMenu() {
        settle();
        ASSERT_EQ(game->shownScreen(), "MainMenuMsg");
    }
    // The touchable item showing that image, or with that text.
    const QMenuItem* find(const std::string& imageOrText) {
        // A name with a slash is tried as an image too; one without can match by text alone. The
        // wanted image is held for the whole search, which keeps its texture shared with the item
        // that shows it.
        std::shared_ptr<QBitmap> wanted;
        if (imageOrText.find('/') != std::string::npos) wanted = QBitmap::load(imageOrText);
        for (const QMenuTouchables::Entry& e : QMenuTouchables::collect(menus())) {
            if (QMenuTouchables::textOf(*e.item) == imageOrText) return e.item;
            // Textures are shared by asset name while anything holds them;
            // images packed on one atlas page share it, each with its own part.
            auto* bitmap = dynamic_cast<const QBitmapMenuItem*>(e.item);
            if (wanted && bitmap && bitmap->pixmap && bitmap->pixmap->showsSameImage(*wanted)) return e.item;
        }
        // Null also means that the item is on the screen but can't be tapped, since just the
        // touchables are searched.
        return nullptr;
    }
    // Presses and releases finger 0 at the middle of the item, through the game's own touch
    // handling, so something lying over the item would take the tap as it would a player's. True
    // says that the item was found and touched, not that anything came of it; callers check the
    // outcome themselves.
    bool tap(const std::string& imageOrText) {
        for (const QMenuTouchables::Entry& e : QMenuTouchables::collect(menus())) {
            // The entry is needed for its rectangle, which find() doesn't return. Where several
            // items show the same image, such as the pins on the map, the first one listed is
            // tapped.
            if (e.item != find(imageOrText)) continue;
            const float x = static_cast<float>(e.rect.x + e.rect.w / 2),
                        y = static_cast<float>(e.rect.y + e.rect.h / 2);
            game->onTouch(0, QTouchType::Down, x, y);
            game->onTouch(0, QTouchType::Up, x, y);
            return true;
        }
        return false;
    }
    // Null when another screen is shown. The menus keep the message, so ask again after a tap that
    // may have rebuilt it.
    MainMenuMsg* mainMenu() { return dynamic_cast<MainMenuMsg*>(menus().getShownMsg().get()); }

    FakeHost host;
    FakePreferences preferences;
    platform::ContentFolder content;
    FakeAudioDevice audio;
    // Declared last so that it is destroyed first: the game holds pointers to the four parts
    // above.
    StartedGame game;
};

TEST_F(ScreensTest, TheSplashLoadsTheContentThenTheMainMenuComes) {
    // No tick has run yet, so this is the state that start() leaves behind.
    EXPECT_EQ(game->shownScreen(), "StartMenuMsg");
    EXPECT_EQ(flightView(*game).images().m_plate, nullptr) << "the interface images wait for the content";
    toMainMenu();
    EXPECT_NE(flightView(*game).images().m_plate, nullptr) << "the content is loaded";
    EXPECT_NE(find(ScreenImages::CONTINUE), nullptr);
    EXPECT_NE(find(ScreenImages::ABOUT), nullptr);
    ASSERT_TRUE(tap(ScreenImages::ABOUT));
    settle();
    // Exactly one, so a tap must not open the page twice.
    ASSERT_EQ(host.openedUrls.size(), 1u);
    EXPECT_EQ(host.openedUrls[0], Config::webAddress());
}

TEST_F(ScreensTest, TheMainMenuComesWithinASecondOfTheSplash) {
    int ticks = 0;
    // Counts ticks itself, since settle() would also wait for the transition to end and hide how
    // long the splash took. At 60 ticks a second the limit below is one second; the bound of 600
    // ends the loop if the menu doesn't come.
    for (; ticks < 600 && game->shownScreen() != "MainMenuMsg"; ++ticks) game->onTick(1);
    EXPECT_LE(ticks, 60) << "the splash waits " << ticks << " ticks";
    EXPECT_NE(flightView(*game).images().m_plate, nullptr) << "the content is loaded";
}

// An unknown mission must leave the player on the map with no plane, one log line and nothing
// stored.
TEST_F(ScreensTest, AMissionTheContentLacksOpensTheMapWhereTheHostAsks) {
    for (const char* mission : {"9-9-9", "0-1-99", "0-9-1"}) {
        // Cleared before the start, so that the count of one below covers this mission alone.
        host.logLines.clear();
        game.start({.host = &host, .preferences = &preferences, .content = &content, .unknownMissionOpensMap = true},
                   mission);
        EXPECT_EQ(game->shownScreen(), "CampaignMenuMsg") << mission;
        EXPECT_EQ(game->playerPlane(), nullptr) << mission;
        // Holds for "9-9-9" as well: the campaign number that was refused must not stay behind as
        // the current one.
        EXPECT_EQ(game->getCampaignId(), 0);
        ASSERT_EQ(host.logLines.size(), 1u) << mission;
        EXPECT_NE(host.logLines[0].find(std::string("mission \"") + mission + "\": no such mission"), std::string::npos)
            << host.logLines[0];
    }
    // Stored numbers count from zero, so 98 is the place that "0-1-99" would have had.
    EXPECT_FALSE(preferences.getInt("status__0_98")) << "a mission never flown is never stored";
    // A mission the content has still flies at once.
    game.start({.host = &host, .preferences = &preferences, .content = &content, .unknownMissionOpensMap = true},
               "0-1-2");
    EXPECT_NE(game->playerPlane(), nullptr);
}

TEST_F(ScreensTest, TheSoundSwitchFlipsItsImageAndIsStoredWhileThePlanesFlyOn) {
    toMainMenu();
    ASSERT_NE(mainMenu(), nullptr);
    // Holding the screen keeps its planes alive, so the plain pointers taken below can still be
    // compared after the menu is rebuilt.
    std::shared_ptr<StartScreen> planes = mainMenu()->startScreen();
    ASSERT_EQ(planes->planes().size(), 4u);
    std::vector<AirplaneObj*> before = planes->planes();
    std::vector<float> xs;
    for (AirplaneObj* p : before) xs.push_back(p->pos().x);

    // No settle() after this tap: it would move the planes and spoil the comparison of their
    // positions.
    ASSERT_TRUE(tap(ScreenImages::AUDIO_ON));
    // Rebuilt at once, before a tick has moved anything.
    EXPECT_FALSE(screenContext(*game).isAudioEnabled());
    EXPECT_EQ(preferences.ints["sounds"], 0);
    EXPECT_EQ(find(ScreenImages::AUDIO_ON), nullptr);
    EXPECT_NE(find(ScreenImages::AUDIO_OFF), nullptr);
    ASSERT_NE(mainMenu(), nullptr);
    // Compares the objects themselves. A new screen with four similar planes would fail here, as
    // the player would see the planes jump.
    EXPECT_EQ(mainMenu()->startScreen(), planes);
    EXPECT_EQ(planes->planes(), before);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_FLOAT_EQ(before[i]->pos().x, xs[i]);

    EXPECT_FALSE(screenContext(*game).audio().m_music->isPlaying());

    ASSERT_TRUE(tap(ScreenImages::AUDIO_OFF));
    EXPECT_TRUE(screenContext(*game).isAudioEnabled());
    EXPECT_EQ(preferences.ints["sounds"], 1);
    EXPECT_TRUE(screenContext(*game).audio().m_music->isPlaying()) << "the music comes back with the sound";
}

// The picture setting goes round its three choices, kept in the preferences
// and handed to the host at each tap and at the next start.
TEST_F(ScreensTest, ThePictureSettingGoesRoundItsChoicesAndIsStored) {
    using platform::RenderDetail;
    ASSERT_EQ(host.renderDetails, std::vector<RenderDetail>{RenderDetail::Balanced}) << "the default, at the start";
    toMainMenu();
    const RenderDetail round[] = {RenderDetail::Fast, RenderDetail::Sharp, RenderDetail::Balanced};
    const char* labels[] = {"Balanced picture", "Fast picture", "Sharp picture"};
    // labels[i] is what the button says before the tap and round[i] the choice after it. At i = 0
    // "Balanced picture" is tapped, Fast comes into force and the button reads "Fast picture"; at
    // i = 2 the index (2 + 1) % 3 wraps to 0, back to "Balanced picture".
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(tap(labels[i])) << labels[i];
        EXPECT_EQ(host.renderDetails.back(), round[i]);
        EXPECT_EQ(preferences.ints["render"], int(round[i]));
        EXPECT_NE(find(labels[(i + 1) % 3]), nullptr) << "the button names the choice now in force";
    }
    // The full round ended on Balanced, which is also the default. One more tap moves to Fast, so
    // the next start can pass only by reading the stored value.
    ASSERT_TRUE(tap("Balanced picture"));
    // Emptied so that the comparison also proves that a start hands the setting over just once.
    host.renderDetails.clear();
    game.start({.host = &host, .preferences = &preferences, .content = &content, .audio = &audio}, "");
    EXPECT_EQ(host.renderDetails, std::vector<RenderDetail>{RenderDetail::Fast}) << "kept for the next start";
    // A stored value that is none of the three is the default.
    for (int damaged : {-1, 3, 1 << 30}) {
        preferences.ints["render"] = damaged;
        host.renderDetails.clear();
        game.start({.host = &host, .preferences = &preferences, .content = &content, .audio = &audio}, "");
        EXPECT_EQ(host.renderDetails, std::vector<RenderDetail>{RenderDetail::Balanced}) << damaged;
    }
}

TEST_F(ScreensTest, APlaneLeavingAtTheRightIsReplacedFromTheLeftOnTheSameTick) {
    toMainMenu();
    StartScreen& planes = *mainMenu()->startScreen();
    // Its place in the list is given up on the tick below, so this pointer is not used after it.
    AirplaneObj* leaving = planes.planes()[0];
    const PointF3 p = leaving->pos();
    // The right edge depends on depth: it is passed when x times z exceeds 1.5. At z = 0.5 that is
    // x = 3, and the plane is put at 3.001, just beyond it.
    leaving->setPos(PointF3(1.5f / p.z + 0.001f, p.y, p.z));
    // Ticks the planes directly, not through the game, so exactly one step lies between leaving
    // and being replaced.
    planes.onTick(1.0f / 60);
    ASSERT_EQ(planes.planes().size(), 4u);
    // The newcomer is added at the end of the list, while the count stays at four.
    AirplaneObj* entered = planes.planes().back();
    EXPECT_GE(entered->pos().x, -1.49f);
    EXPECT_LE(entered->pos().x, -0.5f);
    // Ticked again before it is drawn, nothing moves.
    const float x = entered->pos().x;
    planes.onTick(1.0f / 60);
    EXPECT_FLOAT_EQ(entered->pos().x, x);
}

TEST_F(ScreensTest, TheExitQuestionComesOnBackAndGoesWithNoOrBackKeepingThePlanes) {
    toMainMenu();
    std::shared_ptr<StartScreen> planes = mainMenu()->startScreen();
    EXPECT_EQ(find(ScreenImages::YES), nullptr);
    // The first way out is back, the second the No button. Both must return to the very same
    // planes, and neither may ask the host to quit.
    for (int way = 0; way < 2; ++way) {
        ASSERT_TRUE(game->onBack());
        settle();
        ASSERT_NE(find(ScreenImages::YES), nullptr);
        ASSERT_NE(find(ScreenImages::NO), nullptr);
        if (way == 0)
            ASSERT_TRUE(game->onBack());
        else
            ASSERT_TRUE(tap(ScreenImages::NO));
        settle();
        EXPECT_EQ(find(ScreenImages::YES), nullptr);
        ASSERT_NE(mainMenu(), nullptr);
        EXPECT_EQ(mainMenu()->startScreen(), planes);
    }
    EXPECT_FALSE(host.quitRequested);

    // The question is modal: a tap between the answers, over the Play button
    // under the dim, does nothing, and the answers are all a script can find.
    ASSERT_TRUE(game->onBack());
    settle();
    for (const QMenuTouchables::Entry& e : QMenuTouchables::collect(menus()))
        EXPECT_NE(e.item, find(ScreenImages::CONTINUE)) << "the Play button under the question is listed";
    // On this screen the point is x = 640, y = 475.2.
    const float midX = static_cast<float>(host.width / 2), playY = 0.66f * static_cast<float>(host.height);
    game->onTouch(0, QTouchType::Down, midX, playY);
    game->onTouch(0, QTouchType::Up, midX, playY);
    settle();
    EXPECT_EQ(game->shownScreen(), "MethodMenuMsg") << "the tap went through to the screen below";
    ASSERT_NE(find(ScreenImages::YES), nullptr);
    ASSERT_TRUE(tap(ScreenImages::YES));
    // A single tick starts the fade but can't finish it; settle() below runs it to its end, and
    // the quit request comes with that.
    game->onTick(1);
    EXPECT_FALSE(host.quitRequested) << "not before the end picture has faded in";
    settle();
    EXPECT_TRUE(host.quitRequested);
}

TEST_F(ScreensTest, TheFirstStartShowsHelpInRotateModeAndOnlyTheOtherBoxCanBeTapped) {
    // The joystick is both stored and set in the running game, because the game has already
    // started. The help must then override both, which shows that Rotate is its doing and not a
    // leftover.
    preferences.setInt(SkyfrayEngine::KEY_CONTROL, 1);
    game->setControl(SkyfrayEngine::Control::Joystick);
    toMainMenu();
    ASSERT_TRUE(tap(ScreenImages::CONTINUE));
    settle();
    ASSERT_EQ(game->shownScreen(), "CampaignMenuMsg");
    ASSERT_TRUE(tap(ScreenImages::PIN));
    settle();
    EXPECT_EQ(game->shownScreen(), "HelpMenuMsg");
    EXPECT_EQ(game->mode(), SkyfrayEngine::Mode::Paused);
    EXPECT_EQ(game->control(), SkyfrayEngine::Control::Rotate);
    EXPECT_EQ(preferences.ints[SkyfrayEngine::KEY_CONTROL], 0);
    // Clearing the flag makes this help come once. The other tests set it to 0 beforehand to go
    // straight to the mission start.
    EXPECT_EQ(preferences.ints[SkyfrayEngine::KEY_SHOW_HELP], 0);
    // Both boxes read as choices; only the other one can be tapped.
    EXPECT_EQ(find("Rotate\ntap to use"), nullptr);
    ASSERT_NE(find("Joystick\ntap to use"), nullptr);
    EXPECT_FALSE(game->controls().m_joystick);

    ASSERT_TRUE(tap("Joystick\ntap to use"));
    settle();
    EXPECT_EQ(game->control(), SkyfrayEngine::Control::Joystick);
    EXPECT_EQ(preferences.ints[SkyfrayEngine::KEY_CONTROL], 1);
    EXPECT_TRUE(game->controls().m_joystick) << "the controls are rebuilt for the stick";
    EXPECT_EQ(find("Joystick\ntap to use"), nullptr);
    EXPECT_NE(find("Rotate\ntap to use"), nullptr);

    // The way on, beside the way back: both lead to the mission start.
    std::vector<std::string> onward;
    for (const QMenuTouchables::Entry& e : QMenuTouchables::collect(menus()))
        if (e.item->msg) onward.push_back(QMenuTouchables::className(*e.item->msg));
    EXPECT_EQ(std::count(onward.begin(), onward.end(), "MissionMenuMsg"), 2) << "back and OK";
    ASSERT_TRUE(tap(ScreenImages::CONTINUE));
    settle();
    EXPECT_EQ(game->shownScreen(), "GameMenuMsg");
    ASSERT_TRUE(tap(ScreenImages::HELP));
    settle();
    ASSERT_EQ(game->shownScreen(), "HelpMenuMsg");

    // Back returns to the mission start, which shows the pre-flight menu.
    ASSERT_TRUE(game->onBack());
    settle();
    EXPECT_EQ(game->shownScreen(), "GameMenuMsg");
    // The missing restart is what tells this pre-flight menu from the pause menu, as both are
    // shown by GameMenuMsg.
    EXPECT_EQ(find(ScreenImages::RESTART), nullptr) << "no restart before the flight";
    EXPECT_EQ(find(ScreenImages::NEXT), nullptr);
    EXPECT_NE(find(ScreenImages::CONTINUE), nullptr);
    // Back is continue: the flight starts.
    ASSERT_TRUE(game->onBack());
    settle();
    EXPECT_EQ(game->mode(), SkyfrayEngine::Mode::Play);
    // In flight no menu is left that could take the player's touches.
    EXPECT_TRUE(menus().isEmpty());
}

TEST_F(ScreensTest, PauseOffersRestartAndTheSoundSwitchKeepsItPausedAndEachScreenGoesBack) {
    preferences.setInt(SkyfrayEngine::KEY_SHOW_HELP, 0);
    toMainMenu();
    ASSERT_TRUE(tap(ScreenImages::CONTINUE));
    settle();
    ASSERT_TRUE(tap(ScreenImages::PIN));
    settle();
    ASSERT_EQ(game->shownScreen(), "GameMenuMsg");
    ASSERT_TRUE(tap(ScreenImages::CONTINUE));
    settle();
    ASSERT_EQ(game->mode(), SkyfrayEngine::Mode::Play);
    // Half a second of flight, so that the pause comes in a mission under way.
    for (int i = 0; i < 30; ++i) game->onTick(1);

    // The same key continued the flight from the menu; in flight it opens the menu.
    ASSERT_TRUE(game->onBack());  // pauses
    settle();
    EXPECT_EQ(game->mode(), SkyfrayEngine::Mode::Paused);
    EXPECT_NE(find(ScreenImages::RESTART), nullptr);
    // Not settled, so the rebuilt menu is checked at once. It must still be the pause menu:
    // paused, and with restart on offer.
    ASSERT_TRUE(tap(ScreenImages::AUDIO_ON));
    EXPECT_EQ(game->mode(), SkyfrayEngine::Mode::Paused);
    EXPECT_NE(find(ScreenImages::AUDIO_OFF), nullptr);
    EXPECT_NE(find(ScreenImages::RESTART), nullptr);

    ASSERT_TRUE(tap(ScreenImages::HELP));
    settle();
    EXPECT_EQ(game->shownScreen(), "HelpMenuMsg");
    ASSERT_TRUE(game->onBack());
    settle();
    EXPECT_EQ(game->shownScreen(), "GameMenuMsg");
    // Coming back from help must restore the pause menu, not the pre-flight one, which has no
    // restart.
    EXPECT_NE(find(ScreenImages::RESTART), nullptr);

    ASSERT_TRUE(tap(ScreenImages::MENU));
    settle();
    EXPECT_EQ(game->shownScreen(), "CampaignMenuMsg");
    EXPECT_EQ(game->playerPlane(), nullptr) << "the mission is dropped on the map";
    ASSERT_TRUE(game->onBack());
    settle();
    EXPECT_EQ(game->shownScreen(), "MainMenuMsg");
}

// The result screen of the first mission, completed with the given stars.
class ResultScreenTest : public ScreensTest {
protected:
    // Reaches the result without flying: loads the mission, writes the outcome by hand and opens
    // the end screen. Stars, status and mode are in place before that screen is made. The item
    // returned belongs to the menus and is good until they change screens; null means that no
    // result item was found.
    GameStatusMenu* complete(int earned) {
        preferences.setInt(SkyfrayEngine::KEY_SHOW_HELP, 0);
        // Runs the splash to its end first, because the mission can't be loaded before the content
        // is.
        settle();
        game->setMission(0, 0);
        // EXPECT and not ASSERT, which can't be used in a function that returns a value.
        EXPECT_TRUE(game->loadMission());
        // Writes all three, so a second call in the same test doesn't inherit stars from the
        // first.
        for (int i = 0; i < 3; ++i) game->objectives().missionStars[static_cast<size_t>(i)] = i < earned;
        // One bit for each star from the lowest up: 1 star gives 1, 2 give 3, 3 give 7.
        game->progress().setMissionStatus(0, 0, (1 << earned) - 1);
        game->setMode(SkyfrayEngine::Mode::Completed);
        menus().selectMenu(std::make_shared<GameMenuMsg>(*game, GameMenuMsg::Action::End));
        settle();
        for (const auto& menu : menus().getMenu().getMenus()) {
            // The cast gives null for a menu that holds no items, and the loop below then skips
            // it.
            auto* stack = dynamic_cast<QMenuBase*>(menu.get());
            for (int i = 0; stack && i < stack->itemCount(); ++i)
                if (auto* status = dynamic_cast<GameStatusMenu*>(stack->itemAt(i))) return status;
        }
        return nullptr;
    }
    // Ticks don't draw, and the burst is made on drawing, so a test that wants particles has to
    // call this.
    void draw() {
        QPainter painter;
        game->draw(painter);
    }
};

TEST_F(ResultScreenTest, OneAndThreeStarsLightTheirRowsAndBurstInProportion) {
    for (int earned : {1, 3}) {
        GameStatusMenu* status = complete(earned);
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->particles(), nullptr) << "made on the first draw";
        draw();
        ASSERT_NE(status->particles(), nullptr);
        // 20 and 30 more for each star: 50 for one star, 110 for three.
        EXPECT_EQ(status->particles()->particles.size(), static_cast<size_t>(30 * game->stars() + 20));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(status->objectiveStar(i), i < earned ? GameStatusMenu::Star::Lit : GameStatusMenu::Star::None)
                << earned << " stars, row " << i;
        // No continue after the end; restart and the map are offered.
        EXPECT_EQ(find(ScreenImages::CONTINUE), nullptr);
        EXPECT_NE(find(ScreenImages::RESTART), nullptr);
        EXPECT_NE(find(ScreenImages::MENU), nullptr);
    }
}

TEST_F(ResultScreenTest, AFailedMissionShowsNoStarsAndNoBurst) {
    GameStatusMenu* status = complete(2);
    game->setFailed("Crash landing!");
    settle();
    // The failed result is a new screen, so the old item must not be used again. Starting from
    // null makes the check below prove that the new one was found.
    status = nullptr;
    for (const auto& menu : menus().getMenu().getMenus()) {
        auto* stack = dynamic_cast<QMenuBase*>(menu.get());
        for (int i = 0; stack && i < stack->itemCount(); ++i)
            if (auto* s = dynamic_cast<GameStatusMenu*>(stack->itemAt(i))) status = s;
    }
    ASSERT_NE(status, nullptr);
    // Without a draw the particles would be null for any result, and the check below would prove
    // nothing.
    draw();
    EXPECT_EQ(status->particles(), nullptr);
    EXPECT_EQ(game->mission().endText, "Crash landing!");
}

}  // namespace

namespace {

// The pre-flight list comes from the mission's target sets: what is left of
// each kind, and nothing of a target carried by another.
TEST_F(ScreensTest, TheTargetListCountsWhatIsLeftOfEachKindPerStar) {
    settle();
    game->setMission(0, 1);  // 1-1-2: two AA guns and a bridge; three trucks for star 2
    ASSERT_TRUE(game->loadMission());
    // Stars count from zero here, so labels(1) lists the targets of star 2. Kinds are joined by
    // commas, and a star with no targets gives an empty text.
    auto labels = [&](int star) {
        std::string out;
        for (const TargetKinds::KindCount& kind : TargetKinds::remaining(game->objectives(), star))
            out += (out.empty() ? "" : ", ") + TargetKinds::label(kind);
        return out;
    };
    EXPECT_EQ(labels(0), "2 x AA gun, 1 x bridge");
    EXPECT_EQ(labels(1), "3 x truck");
    EXPECT_EQ(labels(2), "");
    for (Obj* target : *game->objectives().m_destroyObjs) {
        if (target->model()->name != "gun/aa") continue;
        game->objectives().removeTarget(target);
        // Stops after one gun: the count should fall from 2 to 1, and the loop must not go on over
        // a list that the removal may have changed.
        break;
    }
    EXPECT_EQ(labels(0), "1 x AA gun, 1 x bridge");

    // Missions are numbered by page in hundreds, from zero: page 2, mission 4 is (2 - 1) * 100 +
    // (4 - 1) = 103.
    game->setMission(0, 103);  // 1-2-4: landing craft carrying jeeps
    ASSERT_TRUE(game->loadMission());
    EXPECT_EQ(labels(0), "3 x landing craft, 1 x AA gun");
}

}  // namespace

namespace {

// A mission flown straight from the command line, as the runner's --mission
// does, never passes the map, yet its result offers the next mission.
TEST_F(ScreensTest, AMissionFlownWithoutTheMapOffersTheNextOneWhenCompleted) {
    preferences.setInt(SkyfrayEngine::KEY_SHOW_HELP, 0);
    settle();
    // The condition the test depends on: with page sizes already known, it would pass without
    // trying the case it is for.
    ASSERT_TRUE(game->progress().pageSizes().empty()) << "the map has not been shown";
    game->setMission(0, 0);
    ASSERT_TRUE(game->startMission());
    // Status 1 is the first star's bit alone, which is enough to be offered the next mission.
    game->progress().setMissionStatus(0, 0, 1);
    game->setMode(SkyfrayEngine::Mode::Completed);
    menus().selectMenu(std::make_shared<GameMenuMsg>(*game, GameMenuMsg::Action::End));
    settle();
    EXPECT_NE(find(ScreenImages::NEXT), nullptr);
    EXPECT_EQ(game->progress().getNextMissionId(0, 0), 1);
}

}  // namespace

namespace {

// The state line's "transition" stays true until the pre-flight screen's
// objective rows have slid into place, so a script that waits for rest
// sees the screen as the player will.
TEST_F(ScreensTest, ThePreFlightScreenIsAtRestOnlyOnceItsRowsHaveSettled) {
    preferences.setInt(SkyfrayEngine::KEY_SHOW_HELP, 0);
    toMainMenu();
    ASSERT_TRUE(tap(ScreenImages::CONTINUE));
    settle();
    // No settle() here, as the loop below has to watch the ticks that it would swallow.
    ASSERT_TRUE(tap(ScreenImages::PIN));
    GameStatusMenu* status = nullptr;
    int movingTicks = 0;
    for (int i = 0; i < 600; ++i) {
        game->onTick(1);
        for (const auto& menu : menus().getMenu().getMenus()) {
            auto* stack = dynamic_cast<QMenuBase*>(menu.get());
            for (int k = 0; stack && k < stack->itemCount(); ++k)
                if (auto* s = dynamic_cast<GameStatusMenu*>(stack->itemAt(k))) status = s;
        }
        // The new screen isn't built yet; a moment of rest before that must not end the loop.
        if (!status) continue;
        if (status->isSettling()) {
            ++movingTicks;
            // The rule under test: moving rows imply a transition. The reverse needn't hold, as
            // the screen itself may still be sliding when its rows are done.
            EXPECT_TRUE(menus().isTransitioning()) << "at rest while the rows still move, tick " << i;
        } else if (!menus().isTransitioning()) {
            break;
        }
    }
    ASSERT_NE(status, nullptr);
    // Guards against an empty pass, where the rows were at rest from the start and the check in
    // the loop never ran.
    EXPECT_GT(movingTicks, 30) << "the rows take about a second";
    EXPECT_FALSE(status->isSettling());
}

}  // namespace

namespace {

// Whether some text on the screen starts with `start`.
bool showsText(QMenuItem& item, const std::string& start) {
    // Searching backwards from position 0 can match at the very start only, which makes this a
    // test for a prefix.
    if (QMenuTouchables::textOf(item).rfind(start, 0) == 0) return true;
    if (auto* multi = dynamic_cast<QMultiMenu*>(&item)) {
        for (const auto& menu : multi->getMenus())
            if (showsText(*menu, start)) return true;
    } else if (auto* menu = dynamic_cast<QMenuBase*>(&item)) {
        for (int i = 0; i < menu->itemCount(); ++i)
            if (showsText(*menu->itemAt(i), start)) return true;
    }
    return false;
}

// Walks the tree as showsText() does, depth first, and gives the first match. Unlike find(), both
// reach plain text that can't be tapped. The item stays owned by its menu.
QMenuItem* findText(QMenuItem& item, const std::string& start) {
    if (QMenuTouchables::textOf(item).rfind(start, 0) == 0) return &item;
    if (auto* multi = dynamic_cast<QMultiMenu*>(&item)) {
        for (const auto& menu : multi->getMenus())
            if (QMenuItem* found = findText(*menu, start)) return found;
    } else if (auto* menu = dynamic_cast<QMenuBase*>(&item)) {
        for (int i = 0; i < menu->itemCount(); ++i)
            if (QMenuItem* found = findText(*menu->itemAt(i), start)) return found;
    }
    return nullptr;
}

// The keys are told only to a player who has pressed one; a phone's player
// never sees them.
TEST_F(ScreensTest, TheHelpTellsTheKeysOnlyOnceAKeyHasBeenPressed) {
    preferences.setInt(SkyfrayEngine::KEY_SHOW_HELP, 0);
    settle();
    game->setMission(0, 0);
    ASSERT_TRUE(game->loadMission());
    menus().selectMenu(std::make_shared<HelpMenuMsg>(*game, HelpMenuMsg::ControlButton::None, nullptr));
    settle();
    // A line that is there in any case, proving that the search works before the next two checks
    // rely on finding nothing.
    EXPECT_TRUE(showsText(menus().getMenu(), "The map shows"));
    EXPECT_FALSE(showsText(menus().getMenu(), "Keys - "));
    EXPECT_FALSE(showsText(menus().getMenu(), "Game controller"));

    // The key has to be in the host's list before the tick that reads it; the frame is ended
    // afterwards.
    host.frameKeys.push_back({"Space", true});
    game->onTick(1);
    host.endFrame();
    // The help is opened anew, so its text is put together after the key press.
    menus().selectMenu(std::make_shared<HelpMenuMsg>(*game, HelpMenuMsg::ControlButton::None, nullptr));
    settle();
    EXPECT_TRUE(showsText(menus().getMenu(), "Keys - "));
    EXPECT_FALSE(showsText(menus().getMenu(), "Game controller")) << "no controller is connected";

    // The long line is wrapped to keep clear of the buttons beside it.
    QMenuItem* keys = findText(menus().getMenu(), "Keys - ");
    ASSERT_NE(keys, nullptr);
    const QRect lines = keys->rect();
    EXPECT_GE(lines.x, 0);
    EXPECT_LE(lines.x + lines.w, game->screenSize().width);
    for (const QMenuTouchables::Entry& button : QMenuTouchables::collect(menus())) {
        const QRect r = button.rect;
        // Two rectangles are apart when one lies wholly right, left, below or above the other.
        // Touching edges count as apart: with the text ending at x = 300, a button at 300 passes,
        // while one at 299 must clear it vertically.
        const bool apart =
            r.x >= lines.x + lines.w || r.x + r.w <= lines.x || r.y >= lines.y + lines.h || r.y + r.h <= lines.y;
        EXPECT_TRUE(apart) << "a button at " << r.x << "," << r.y << " lies under the keys line";
    }
}

}  // namespace
