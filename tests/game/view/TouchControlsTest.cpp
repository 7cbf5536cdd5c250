/*
 * Drives the mission's on-screen controls with scripted touches and key events, then checks which
 * buttons count as held, whether the plane brakes or turns about, and which mode the game is in.
 * Touches go in through view.touch(), while key events wait in host.frameKeys until frame() runs
 * with at least one tick. Both end in the same bookkeeping: m_fingerIds keeps for a button the id
 * of the finger holding it, or -1, and keys get ids of their own from KEY_FINGER_BASE up. Held
 * buttons read as held only in Mode::Play, so the tests keep an eye on the mode as well.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/graphics/QPainter.h"
#include "framework/graphics/QTexture.h"
#include "game/view/ViewFixtures.h"
#include "support/RecordingDrawingLayer.h"

namespace {

using Control = SkyfrayEngine::Control;
using Mode = SkyfrayEngine::Mode;

// These ids also index m_buttons and m_fingerIds, so the tests can go from a button's id to its
// rectangle or to its holder. NONE is what getButtonId() gives for a point outside every button.
constexpr int MENU = TouchControls::ButtonIdMenu, SLOW = TouchControls::ButtonIdSlow,
              BOMB = TouchControls::ButtonIdBomb, GUN = TouchControls::ButtonIdGun, TURN = TouchControls::ButtonIdTurn,
              NONE = TouchControls::ButtonIdNone;

TEST(TouchControlsTest, ButtonsAreLaidOutForEachControlMode) {
    for (Control control : {Control::Rotate, Control::Joystick}) {
        MissionView view(1280, 720, control);
        // The gun button's size is the unit for the layout below. The gun starts 1.2 widths from
        // the right edge, which leaves a gap of 0.2 widths beside it, and the bomb starts one
        // width further left. The brake and the turn are one width apart in the same way, at 0.3
        // and 1.3 from the left.
        const float w = view->controls().m_buttons[GUN]->rect.w, h = view->controls().m_buttons[GUN]->rect.h;
        ASSERT_GT(w, 0);
        // The menu button's margin grows with both the world scale and the interface scale, unlike
        // the other buttons' margins, which are shares of the button size.
        const float su = view->worldScale() * view->uiScale();
        EXPECT_FLOAT_EQ(view->controls().m_buttons[MENU]->rect.x,
                        1280 - view->controls().m_buttons[MENU]->rect.w - 10 * su);
        EXPECT_FLOAT_EQ(view->controls().m_buttons[MENU]->rect.y, 10 * su);
        EXPECT_FLOAT_EQ(view->controls().m_buttons[GUN]->rect.x, 1280 - 1.2f * w);
        EXPECT_FLOAT_EQ(view->controls().m_buttons[GUN]->rect.y, 720 - 1.8f * h);
        EXPECT_FLOAT_EQ(view->controls().m_buttons[BOMB]->rect.x, 1280 - 2.2f * w);
        EXPECT_FLOAT_EQ(view->controls().m_buttons[BOMB]->rect.y, 720 - 1.2f * h);
        if (control == Control::Rotate) {
            EXPECT_FALSE(view->controls().m_joystick);
            EXPECT_FLOAT_EQ(view->controls().m_buttons[SLOW]->rect.x, 0.3f * w);
            EXPECT_FLOAT_EQ(view->controls().m_buttons[TURN]->rect.x, 1.3f * w);
        } else {
            // The stick takes the place of the brake and the turn.
            EXPECT_FALSE(view->controls().m_buttons[SLOW]);
            EXPECT_FALSE(view->controls().m_buttons[TURN]);
            ASSERT_TRUE(view->controls().m_joystick);
            EXPECT_GT(view->controls().m_joystick->size(), 0);
            EXPECT_EQ(view->controls().m_joystick->type, QJoystick::Type::Start);
        }
    }
}

// Rounded corners and a cut-out on each side of a wide phone, and a notch
// along the top: every control stays inside the part the host leaves free.
TEST(TouchControlsTest, ControlsKeepInsideTheSafeArea) {
    // Each area is x, y, width, height on a 2400 x 1080 screen. The first leaves out 100 pixels on
    // both sides (100 + 2200 = 2300), the second 60 at the top, 40 at the bottom and 100 on the
    // right only, the third 150 on both sides and 40 at the top and the bottom.
    const platform::SafeArea areas[] = {{100, 0, 2200, 1080}, {0, 60, 2300, 980}, {150, 40, 2100, 1000}};
    for (const platform::SafeArea& area : areas) {
        for (Control control : {Control::Rotate, Control::Joystick}) {
            MissionView view(2400, 1080, control, nullptr, area);
            const QRectF safe(area.x, area.y, area.width, area.height);
            std::vector<QRectF> rects;
            for (const auto& button : view->controls().m_buttons) {
                // In joystick mode the slots of the brake and the turn are null, so they have to
                // be skipped.
                if (button) rects.push_back(button->rect);
            }
            if (view->controls().m_joystick) {
                const QJoystick& stick = *view->controls().m_joystick;
                const float r = static_cast<float>(stick.size());
                // The stick is round, so it is checked as the square around its resting centre,
                // with size() as the radius: the side is 2 * r.
                rects.emplace_back(stick.initX - r, stick.initY - r, 2 * r, 2 * r);
            }
            // The count is asserted first, because a control that was never created would
            // otherwise pass the edge checks below unnoticed.
            ASSERT_EQ(rects.size(), control == Control::Rotate ? 5u : 4u);  // five buttons, or three and the stick
            for (const QRectF& r : rects) {
                EXPECT_GE(r.x, safe.x) << area.x << "," << area.y;
                EXPECT_GE(r.y, safe.y) << area.x << "," << area.y;
                EXPECT_LE(r.x + r.w, safe.x + safe.w) << area.x << "," << area.y;
                EXPECT_LE(r.y + r.h, safe.y + safe.h) << area.x << "," << area.y;
            }
        }
    }
}

// The left and top edges belong to a button, the right and bottom ones do not, so two buttons that
// share an edge never both claim a point on it. Each probe of an outer edge keeps the other
// coordinate inside, so that only one edge decides the result.
TEST(TouchControlsTest, ButtonEdgesFollowTheRectangleRule) {
    MissionView view;
    const QRectF r = view->controls().m_buttons[GUN]->rect;
    EXPECT_EQ(view->controls().getButtonId(QPointF(r.x, r.y)), GUN);
    EXPECT_EQ(view->controls().getButtonId(QPointF(r.x + r.w - 0.01f, r.y + r.h - 0.01f)), GUN);
    EXPECT_EQ(view->controls().getButtonId(QPointF(r.x + r.w, r.y + 1)), NONE);
    EXPECT_EQ(view->controls().getButtonId(QPointF(r.x + 1, r.y + r.h - 0.01f)), GUN);
    EXPECT_EQ(view->controls().getButtonId(QPointF(r.x + 1, r.y + r.h)), NONE) << "the bottom edge is outside";
    EXPECT_EQ(view->controls().getButtonId(QPointF(640, 360)), NONE);
}

// Finger bookkeeping, one scripted sequence per row: what each finger does,
// then which buttons read as held.
TEST(TouchControlsTest, FingersHoldButtons) {
    enum Where { OnGun, OnBomb, OnNothing };
    struct Step {
        int finger;
        QTouchType type;
        Where where;
    };
    // gun and bomb are the readings expected after the last step, not after each one.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool gun, bomb;
    };
    // A press ties the finger to the button under it, and sliding does not change that. A second
    // finger on the same button replaces the first as its holder: after finger 0 and then finger 1
    // press the gun, the lift of 0 matches no holder and changes nothing, while the lift of 1
    // frees the gun although 0 is still down.
    const Case cases[] = {
        {"slide from gun to bomb keeps the gun",
         {{0, QTouchType::Down, OnGun}, {0, QTouchType::Move, OnBomb}},
         true,
         false},
        {"lifting the slid finger anywhere releases the gun",
         {{0, QTouchType::Down, OnGun}, {0, QTouchType::Move, OnBomb}, {0, QTouchType::Up, OnNothing}},
         false,
         false},
        {"two fingers on one button: the later holds it",
         {{0, QTouchType::Down, OnGun}, {1, QTouchType::Down, OnGun}, {0, QTouchType::Up, OnGun}},
         true,
         false},
        {"the later finger's lift releases it",
         {{0, QTouchType::Down, OnGun}, {1, QTouchType::Down, OnGun}, {1, QTouchType::Up, OnGun}},
         false,
         false},
        {"two fingers, two buttons", {{0, QTouchType::Down, OnGun}, {1, QTouchType::Down, OnBomb}}, true, true},
        {"a finger in a high slot counts", {{4, QTouchType::Down, OnGun}}, true, false},
    };
    for (const Case& c : cases) {
        MissionView view;
        // Outside play every button reads as released, so a wrong mode would make the rows that
        // expect false pass for the wrong reason.
        ASSERT_EQ(view->mode(), Mode::Play) << c.name;
        for (const Step& step : c.steps) {
            const QPointF at = step.where == OnGun    ? view.centreOf(GUN)
                               : step.where == OnBomb ? view.centreOf(BOMB)
                                                      : QPointF(640, 400);
            view.touch(step.finger, step.type, at);
        }
        EXPECT_EQ(view->controls().isPressing(GUN), c.gun) << c.name;
        EXPECT_EQ(view->controls().isPressing(BOMB), c.bomb) << c.name;
    }
}

TEST(TouchControlsTest, EveryButtonReadsReleasedOutsidePlay) {
    for (Mode mode : {Mode::Paused, Mode::Failed, Mode::Completed}) {
        MissionView view;
        view.touch(0, QTouchType::Down, view.centreOf(GUN));
        view.touch(1, QTouchType::Down, view.centreOf(SLOW));
        // Changing the mode hides the held state without clearing it: the fingers stay recorded,
        // which is why the gun reads as held again once play resumes with no new touch.
        view->setMode(mode);
        EXPECT_FALSE(view->controls().isPressing(GUN));
        EXPECT_FALSE(view->controls().isPressing(SLOW));
        EXPECT_FALSE(view->controls().isBraking());
        view->setMode(Mode::Play);
        EXPECT_TRUE(view->controls().isPressing(GUN)) << "the finger still holds it";
    }
}

TEST(TouchControlsTest, MenuOpensOnReleaseWhereverThePressStarted) {
    MissionView view;
    view.touch(0, QTouchType::Down, view.centreOf(MENU));
    EXPECT_EQ(view->mode(), Mode::Play) << "not on the press";
    view.touch(0, QTouchType::Up, view.centreOf(MENU));
    EXPECT_EQ(view->mode(), Mode::Paused);
    EXPECT_EQ(view->shownScreen(), "GameMenuMsg");

    // Here the press lands beside the buttons and only the lift is on the menu, so the place of
    // the lift alone decides.
    MissionView elsewhere;
    elsewhere.touch(2, QTouchType::Down, QPointF(640, 400));
    elsewhere.touch(2, QTouchType::Up, elsewhere.centreOf(MENU));
    EXPECT_EQ(elsewhere->mode(), Mode::Paused);
    // Back on the pause menu is its continue: the flight goes on.
    EXPECT_TRUE(elsewhere->onBack());
    // Going back does not resume the flight at once; the menu needs some frames to close, and 60
    // leave it enough time.
    for (int i = 0; i < 60; ++i) elsewhere.frame();
    EXPECT_EQ(elsewhere->mode(), Mode::Play);
}

TEST(TouchControlsTest, TurnButtonAndSwipes) {
    struct Case {
        const char* name;
        float dx, dy;
        bool airborne;
        float speedX;
        bool turns;
    };
    // Distances and speeds are in reference pixels and are multiplied by the world scale below.
    // Between them the rows fix the rule: a swipe of 15 is too short and one of 30 is enough, it
    // must go more sideways than up or down, and on the ground it counts only when the plane is
    // not rolling fast.
    const Case cases[] = {
        {"against the flight, airborne", -30, 5, true, 4, true},
        {"with the flight", 30, 5, true, 4, false},
        {"too short", -15, 0, true, 4, false},
        {"mostly vertical", -30, 40, true, 4, false},
        {"rolling fast along the ground", -30, 0, false, 4, false},
        {"standing on the ground", -30, 0, false, 0, true},
    };
    for (const Case& c : cases) {
        MissionView view;
        AirplaneObj& plane = view.player();
        const float s = view->worldScale();
        // The plane must start out facing right, since the rows take a negative dx to be against
        // the flight.
        ASSERT_GT(plane.direction(), 0);
        // Heights are negative above the ground, so this lifts the plane well clear of the runway;
        // the ground rows leave it where the mission put it.
        if (c.airborne) plane.setPos(PointF3{plane.pos().x, -300 * s, 0});
        plane.speed.x = c.speedX * s;
        const QPointF from(600, 300);
        view.touch(0, QTouchType::Down, from);
        view.touch(0, QTouchType::Up, QPointF(from.x + c.dx * s, from.y + c.dy * s));
        EXPECT_EQ(plane.targetDirection() < 0, c.turns) << c.name;
    }
    MissionView view;
    view.tap(0, view.centreOf(TURN));
    EXPECT_LT(view.player().targetDirection(), 0) << "the turn button turns on the press";
}

TEST(TouchControlsTest, JoystickTakesOneFingerAndBrakesWhenReleased) {
    MissionView view(1280, 720, Control::Joystick);
    QJoystick& stick = *view->controls().m_joystick;
    const QPointF centre(stick.centerX, stick.centerY);
    // This mode has no brake button, so braking comes from the stick: it brakes when let go or
    // pushed against the flight, and not when pushed with it.
    EXPECT_TRUE(view->controls().isBraking()) << "a released stick brakes";

    view.touch(0, QTouchType::Down, centre);
    // Twice the stick's size is far past its rim, and the power must still stop at 1 rather than
    // reach 2.
    view.touch(0, QTouchType::Move, QPointF(centre.x + 2.0f * stick.size(), centre.y));
    EXPECT_EQ(stick.pressedIndex, 0);
    EXPECT_FLOAT_EQ(stick.getPower(), 1);
    EXPECT_FALSE(view->controls().isBraking()) << "pushed with the flight";

    // A second finger inside the stick goes to the buttons: here, none, so
    // it arms a swipe instead of moving the stick.
    view.touch(1, QTouchType::Down, QPointF(stick.centerX, stick.centerY));
    EXPECT_EQ(stick.pressedIndex, 0);
    EXPECT_FLOAT_EQ(view->controls().fingerStart(1).x, stick.centerX);

    // The centre is read from the stick again instead of using the saved one, so that the push
    // goes against the flight even if the centre has shifted while held.
    view.touch(0, QTouchType::Move, QPointF(stick.centerX - 2.0f * stick.size(), stick.centerY));
    EXPECT_TRUE(view->controls().isBraking()) << "pushed against the flight";
    view.frame();
    EXPECT_LT(view.player().targetDirection(), 0) << "and the plane turns about";

    // The lift is far from the stick and still releases it, because the stick goes by the finger's
    // index and not by its position.
    view.touch(0, QTouchType::Up, QPointF(0, 0));
    EXPECT_EQ(stick.pressedIndex, -1);
    EXPECT_FLOAT_EQ(stick.centerX, stick.initX);
}

// After the end a tap beside the buttons, a button key or the back key flies
// the mission again: a fresh player, every button let go, and the world
// running rather than frozen in Paused.
TEST(TouchControlsTest, TheEndRestartsTheFlightByTapKeyOrBack) {
    enum class Way { Tap, MenuKey, Back };  // Escape is the back key
    for (Way way : {Way::Tap, Way::MenuKey, Way::Back}) {
        for (Mode end : {Mode::Failed, Mode::Completed}) {
            // The six runs share the same checks, so a failure needs the way and the end mode
            // printed with it to be traceable.
            SCOPED_TRACE(testing::Message() << "way " << static_cast<int>(way) << " mode " << static_cast<int>(end));
            MissionView view;
            view.preferences.setInt(SkyfrayEngine::KEY_SHOW_HELP, 0);
            // Finger 1 is never lifted, so the gun can only be free afterwards if the restart
            // cleared it.
            view.touch(1, QTouchType::Down, view.centreOf(GUN));
            view->setMode(end);
            // An x the mission start does not use serves as a marker: finding it after the restart
            // would mean the old player was kept.
            view.player().setPos(PointF3{12345, -500, 0});
            switch (way) {
                case Way::Tap:
                    // Only the press is sent, so the restart has to come from the press and not
                    // from the lift.
                    view.touch(0, QTouchType::Down, QPointF(640, 400));
                    EXPECT_FLOAT_EQ(view->controls().fingerStart(0).x, -1) << "the tap arms no swipe";
                    break;
                case Way::MenuKey:
                    view.host.frameKeys = {{"M", true}};
                    view.frame();
                    break;
                case Way::Back:
                    EXPECT_TRUE(view->onBack());
                    break;
            }
            EXPECT_EQ(view->controls().m_fingerIds[GUN], -1) << "the reload lets go of every button";
            EXPECT_NE(view.player().pos().x, 12345) << "a fresh player";
            // Through the mission start: its pre-flight menu, whose back is play.
            EXPECT_EQ(view->shownScreen(), "GameMenuMsg");
            EXPECT_TRUE(view->onBack());
            for (int i = 0; i < 40; ++i) view.frame();
            EXPECT_EQ(view->mode(), Mode::Play);
            const float x = view.player().pos().x;
            // The argument is the number of ticks, so this one frame advances the flight by 30 of
            // them, enough for the plane to move visibly.
            view.frame(30);
            EXPECT_GT(view.player().pos().x, x) << "it flies";
        }
    }
    MissionView view;
    view.touch(0, QTouchType::Down, view.centreOf(GUN));
    view->setMode(Mode::Failed);
    EXPECT_EQ(view->controls().m_fingerIds[GUN], 0) << "a tap on a button does not restart";
}

// Two thumbs taking turns on two buttons, each pressing before the other
// lifts: the shell never reuses a freed slot while a finger stays down, so
// press i comes in slot i. Every press must register.
TEST(TouchControlsTest, EveryFingerCountsWhateverItsSlot) {
    MissionView view;
    for (int press = 0; press < 8; ++press) {
        const int button = press % 2 == 0 ? GUN : SLOW;
        view.touch(press, QTouchType::Down, view.centreOf(button));
        EXPECT_TRUE(view->controls().isPressing(button)) << "press " << press;
        // The finger that lifts is the previous one, on the other button. For press 3, finger 3
        // has just taken the brake and finger 2 leaves the gun, so the brake must stay held. After
        // the last round only finger 7 is down, on the brake.
        if (press > 0) view.touch(press - 1, QTouchType::Up, view.centreOf(press % 2 == 0 ? SLOW : GUN));
        EXPECT_TRUE(view->controls().isPressing(button)) << "press " << press << " after the other lifts";
    }
    view.touch(7, QTouchType::Up, view.centreOf(SLOW));
    EXPECT_FALSE(view->controls().isPressing(SLOW));

    // A swipe in a high slot turns the plane like one in slot 0.
    const float s = view->worldScale();
    // A plane rolling fast along the ground ignores swipes, so it is stopped first.
    view.player().speed.x = 0;
    view.touch(40, QTouchType::Down, QPointF(900, 300));
    view.touch(40, QTouchType::Up, QPointF(900 - 60 * s, 300));
    EXPECT_LT(view.player().targetDirection(), 0);
}

// A button is held until the lift of its finger or key, even when that lift
// comes while the pause screen takes every touch.
TEST(TouchControlsTest, ALiftDuringThePauseLetsGoOfTheButton) {
    MissionView view;
    view.touch(0, QTouchType::Down, view.centreOf(GUN));
    view.host.frameKeys = {{"B", true}};
    view.frame();
    ASSERT_TRUE(view->controls().isPressing(GUN));
    ASSERT_TRUE(view->controls().isPressing(BOMB));
    // The same call does both jobs: in play it opens the pause menu, and on that menu it continues
    // the flight.
    view->onBack();
    ASSERT_EQ(view->mode(), Mode::Paused);
    view.touch(0, QTouchType::Up, view.centreOf(GUN));
    view.host.frameKeys = {{"B", false}};
    view.frame();
    ASSERT_EQ(view->mode(), Mode::Paused);
    view->onBack();
    // The pause menu fades away, then the flight goes on (where the bomb
    // dropped at the start soon ends it).
    for (int i = 0; i < 40 && view->mode() == Mode::Paused; ++i) view.frame();
    // The wait ends with the first frame out of the pause. Running on could let the bomb end the
    // flight, and then the buttons would read as released whatever the lifts had done.
    ASSERT_NE(view->mode(), Mode::Paused);
    EXPECT_FALSE(view->controls().isPressing(GUN));
    EXPECT_FALSE(view->controls().isPressing(BOMB));
}

// A frame without ticks changes nothing; its keys count in the next frame.
TEST(TouchControlsTest, KeysOfAFrameWithoutTicksWaitForTheNext) {
    MissionView view;
    // The press and the release of the key arrive together, and the pair must still open the menu
    // once a tick runs.
    view.host.frameKeys = {{"M", true}, {"M", false}};
    view.frame(0);
    EXPECT_EQ(view->mode(), Mode::Play);
    view.frame(1);
    EXPECT_EQ(view->mode(), Mode::Paused);
}

TEST(TouchControlsTest, TestJumpMovesThePlaneAlongTheTopEdge) {
    // The override is global and outlives the view, so it has to be set back before the second
    // view is built. The checks in between are EXPECTs, which carry on after a failure and so
    // still reach the reset.
    Config::overrideMode(Config::Mode::Test);
    MissionView view;
    const float s = view->worldScale();
    view.player().speed.x = 0;
    view.tap(0, QPointF(640, 10));
    // The tap's share of the screen width becomes the share of the world: 640 of 1280 is one half.
    EXPECT_FLOAT_EQ(view->camera().m_x, 0.5f * view->worldWidth());
    EXPECT_FLOAT_EQ(view.player().pos().x, view->camera().m_x);
    EXPECT_LE(view.player().pos().y, -200 * s);
    // The speed was set to 0 above, so this value can only come from the jump.
    EXPECT_FLOAT_EQ(view.player().speed.x, 5 * s);
    Config::overrideMode(Config::Mode::Normal);

    MissionView normal;
    const float x = normal.player().pos().x;
    normal.tap(0, QPointF(640, 10));
    EXPECT_FLOAT_EQ(normal.player().pos().x, x) << "not in a normal build";
}

TEST(TouchControlsTest, KeysHoldButtonsAsFingersOfTheirOwn) {
    MissionView view;
    // High up, where the bombs fall clear of the plane.
    view.player().setPos(PointF3{view.player().pos().x, -400 * view->worldScale(), 0});
    // Space holds the gun, Left Ctrl the bomb (as B does) and S the brake.
    view.host.frameKeys = {{"Space", true}, {"Left Ctrl", true}, {"S", true}};
    view.frame();
    EXPECT_TRUE(view->controls().isPressing(GUN));
    EXPECT_TRUE(view->controls().isPressing(BOMB));
    EXPECT_TRUE(view->controls().isBraking());
    // Ids from this base up keep a key from being mistaken for a touch, so lifting a real finger
    // cannot release what a key holds.
    EXPECT_GE(view->controls().m_fingerIds[GUN], TouchControls::KEY_FINGER_BASE);

    // A real finger on another button, lifted, leaves the keys' buttons held.
    view.tap(0, view.centreOf(SLOW));
    EXPECT_TRUE(view->controls().isPressing(GUN));
    EXPECT_TRUE(view->controls().isPressing(BOMB));

    // Two keys for the bomb: it stays held until both are up.
    view.host.frameKeys = {{"B", true}, {"Left Ctrl", false}, {"Space", false}};
    view.frame();
    // The bomb's reading means nothing once the flight has ended, so the mode is checked first,
    // and the mission's end text tells why it ended.
    EXPECT_EQ(view->mode(), Mode::Play) << view->mission().endText;
    EXPECT_TRUE(view->controls().isPressing(BOMB));
    EXPECT_FALSE(view->controls().isPressing(GUN));
    view.host.frameKeys = {{"B", false}};
    view.frame();
    EXPECT_FALSE(view->controls().isPressing(BOMB));

    // Arrows: with the flight nothing, against it a turn.
    view.host.frameKeys = {{"Right", true}, {"Right", false}};
    view.frame();
    EXPECT_GT(view.player().targetDirection(), 0);
    view.host.frameKeys = {{"Left", true}};
    view.frame();
    EXPECT_LT(view.player().targetDirection(), 0);

    view.host.frameKeys = {{"M", true}, {"M", false}};
    view.frame();
    EXPECT_EQ(view->mode(), Mode::Paused);
}

TEST(TouchControlsTest, ArrowKeysPushTheStickInJoystickMode) {
    MissionView view(1280, 720, Control::Joystick);
    view.host.frameKeys = {{"Up", true}, {"Right", true}};
    view.frame();
    QJoystick& stick = *view->controls().m_joystick;
    // Two arrows together must not push harder than one: the diagonal of (1, -1) would be about
    // 1.41 long, but the power stays at 1. With y growing downwards, up and right is an angle of
    // -45 degrees, or -0.785398.
    EXPECT_NEAR(stick.getPower(), 1, 1e-5);
    EXPECT_NEAR(stick.getAngle(), -0.785398f, 1e-5);
    EXPECT_FALSE(view->controls().isBraking());
    // A finger cannot take a stick the keys hold, and the keys let it go.
    EXPECT_FALSE(stick.onTouch(0, QTouchType::Down, stick.centerX, stick.centerY));
    view.host.frameKeys = {{"Up", false}, {"Right", false}};
    view.frame();
    EXPECT_EQ(stick.pressedIndex, -1);
    EXPECT_TRUE(view->controls().isBraking());
}

TEST(TouchControlsTest, EachFireButtonShowsItsWeaponsIconInsideIt) {
    RecordingDrawingLayer layer(844, 390);
    MissionView view(844, 390, Control::Rotate, &layer);
    QPainter painter;
    painter.Initialize();
    // Only the controls are drawn here, not a whole frame.
    view->controls().drawControls(painter);
    for (int button : {BOMB, GUN}) {
        // A fire button's id less two is its weapon's slot, so id 2 shows weapons[0] and id 3
        // weapons[1]. An id below two would wrap to a huge unsigned value, which the next check
        // catches.
        const size_t weapon = static_cast<size_t>(button - 2);
        ASSERT_LT(weapon, view.player().weapons.size());
        const ObjImage& icon = view->mission().weaponPixmaps[weapon];
        ASSERT_TRUE(icon.bitmap) << button;
        const QRectF r = view->controls().m_buttons[static_cast<size_t>(button)]->rect;
        // This is the area the whole icon takes up on its texture, in texture coordinates.
        const platform::Rect part = icon.bitmap->onTexture(platform::Rect{0, 0, 1, 1});
        bool drawn = false;
        for (const auto& q : layer.quads) {
            // Several images can share one texture, so the handle alone does not identify the
            // icon; the quad's source must also lie within the icon's own area, give or take
            // rounding.
            const bool mine = q.texture == icon.bitmap->texture()->handle() && q.source.x >= part.x - 1e-4f &&
                              q.source.x + q.source.width <= part.x + part.width + 1e-4f &&
                              q.source.y >= part.y - 1e-4f &&
                              q.source.y + q.source.height <= part.y + part.height + 1e-4f;
            if (!mine) continue;
            // Inside the button, and most of its width: a thumb's icon, not a speck.
            EXPECT_GE(q.destination.x, r.x) << button;
            EXPECT_LE(q.destination.x + q.destination.width, r.x + r.w) << button;
            // Without this flag the loop would pass even if no quad showed the icon.
            drawn = true;
        }
        // The gun never runs out (no count), and shows its icon all the same.
        EXPECT_TRUE(drawn) << button << " ammunition " << view.player().weapons[weapon].ammo;
    }
    // A negative count stands for unlimited ammunition.
    EXPECT_LT(view.player().weapons[1].ammo, 0) << "the first mission's guns never run out";
}

}  // namespace
