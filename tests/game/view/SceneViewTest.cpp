#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/audio/QAudioClip.h"
#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QPainter.h"
#include "game/models/Model.h"
#include "game/models/WeaponModel.h"
#include "game/terrain/GroundBlock.h"
#include "game/terrain/GroundBlockStrip.h"
#include "game/terrain/Sky.h"
#include "game/view/ViewFixtures.h"
#include "game/view/ViewGeometry.h"
#include "support/FakeAudioDevice.h"
#include "support/GameParts.h"
#include "support/RecordingDrawingLayer.h"

namespace {

TEST(ViewGeometryTest, ZoomAndHorizonFollowThePlayersHeight) {
    // On the water on the reference screen: no zoom, the horizon at 216, the
    // ground baseline at 256 and the water line at 274.
    EXPECT_FLOAT_EQ(ViewGeometry::zoom(360, 1, 0), 1);
    EXPECT_FLOAT_EQ(ViewGeometry::horizon(360, 1), 216);
    EXPECT_FLOAT_EQ(ViewGeometry::groundBaseline(216, 1), 256);
    EXPECT_FLOAT_EQ(ViewGeometry::waterLine(216, 1), 274);
    // High up the view zooms out and the horizon sinks.
    const float z = ViewGeometry::zoom(360, 1, -900);
    EXPECT_NEAR(z, 0.4f * 360 / 740 + 0.2f, 1e-6);
    EXPECT_NEAR(ViewGeometry::horizon(360, z), 354, 0.5);
    // Never closer than 1, never further than 0.2; a sinking plane (below
    // 25 x s the divisor would be zero or negative) keeps the view close.
    EXPECT_NEAR(ViewGeometry::zoom(360, 1, -1e9f), 0.2f, 1e-5);
    for (float y : {10.0f, 25.0f, 100.0f}) EXPECT_FLOAT_EQ(ViewGeometry::zoom(360, 1, y), 1) << y;
}

TEST(ViewGeometryTest, DepthScalesAndSpeedsUpNearObjects) {
    EXPECT_FLOAT_EQ(ViewGeometry::depthScale(-200), 0.5f);
    EXPECT_FLOAT_EQ(ViewGeometry::depthScale(0), 1);
    EXPECT_FLOAT_EQ(ViewGeometry::depthScale(200), 2);
    EXPECT_FLOAT_EQ(ViewGeometry::parallaxX(700, 200, 640), 640 + 60 * 4.0f / 3);
    EXPECT_FLOAT_EQ(ViewGeometry::parallaxX(700, 100, 640), 700) << "only beyond z 100";
}

TEST(ViewGeometryTest, ShakeSwellsAndFades) {
    EXPECT_EQ(ViewGeometry::shakeOffset(0, 30, 7, 360), 0);
    // The amplitude factor, with the sine at its peak: tick counts where
    // sin(t * 4000 / 60) is close to 1 would hide the truncation, so compare
    // with the formula's own factor instead.
    const float sine = std::sin(7 * 4000.0f / 60);
    for (int t = 1; t < 30; ++t) {
        const int factor = std::min(15, std::min(t, 30 - t));
        EXPECT_EQ(ViewGeometry::shakeOffset(t, 30, 7, 360), static_cast<int>(factor * 0.05f * 360 * sine / 60)) << t;
    }
    EXPECT_EQ(ViewGeometry::shakeOffset(30, 30, 7, 360), 0) << "gone at the end";
}

TEST(ViewGeometryTest, GaugeAndMapArithmetic) {
    EXPECT_FLOAT_EQ(ViewGeometry::needleAngle(100, 100), 55);
    EXPECT_FLOAT_EQ(ViewGeometry::needleAngle(50, 100), 0);
    EXPECT_FLOAT_EQ(ViewGeometry::needleAngle(0, 100), -55);
    EXPECT_NEAR(ViewGeometry::refuelScale(-1), 1.0279f, 1e-4);
    // A 20000 pixel terrain is a 400 pixel map; beyond its ends the dots stay on it.
    EXPECT_EQ(ViewGeometry::mapX(20000, 20000, 100), 500);
    EXPECT_EQ(ViewGeometry::mapX(-50, 20000, 100), 100);
    EXPECT_EQ(ViewGeometry::mapX(25000, 20000, 100), 500);
}

TEST(ViewGeometryTest, RotateAndScaleMirrorsThenRotatesAboutThePoint) {
    QMatrix m;
    const float a = 0.3f;
    FrameMatrices::rotateAndScale(m, a, 100, 50, -1, 2, 1);
    // The pivot stays; a point 10 to its right lands 20 to its left, turned
    // by -a (degrees: -a x 57.295776).
    const QPointF pivot = m.map(QPointF(100, 50));
    EXPECT_NEAR(pivot.x, 100, 1e-4);
    EXPECT_NEAR(pivot.y, 50, 1e-4);
    const QPointF p = m.map(QPointF(110, 50));
    QMatrix expected;
    expected.translate(-100, -50);
    expected.scale(-2, 1);
    expected.rotate(-a * 57.295776f);
    expected.translate(100, 50);
    const QPointF q = expected.map(QPointF(110, 50));
    EXPECT_NEAR(p.x, q.x, 1e-4);
    EXPECT_NEAR(p.y, q.y, 1e-4);
    EXPECT_NEAR(std::hypot(p.x - 100, p.y - 50), 20, 1e-3);
    EXPECT_LT(p.x, 100);
}

// The scene through the recording layer: a frame of the first mission.
class SceneViewTest : public testing::Test {
protected:
    SceneViewTest() : layer(640, 360), view(640, 360, SkyfrayEngine::Control::Rotate, &layer) {}

    void drawFrame() {
        layer.quads.clear();
        QPainter painter;
        painter.Initialize();
        view->draw(painter);
    }
    // The quads showing image 0 of obj's model.
    std::vector<RecordingDrawingLayer::Quad> quadsOf(Obj* obj) {
        std::vector<RecordingDrawingLayer::Quad> found;
        const ObjImage* image = obj->model()->getImage(0, obj->isDead());
        if (!image || !image->bitmap) return found;
        const platform::TextureHandle texture = image->bitmap->texture()->handle();
        for (const auto& q : layer.quads) {
            if (q.texture == texture) found.push_back(q);
        }
        return found;
    }
    Obj* objWith(int flag, bool wanted) {
        for (Obj* obj : view->objs()) {
            if (obj != view->playerPlane() && !obj->parent() && view->scene().isOnScreen(obj) &&
                obj->model()->type(flag) == wanted && obj->model()->getImage(0, false))
                return obj;
        }
        return nullptr;
    }

    RecordingDrawingLayer layer;
    MissionView view;
};

TEST_F(SceneViewTest, ZoomAndBandFollowTheFrame) {
    drawFrame();
    EXPECT_FLOAT_EQ(view->camera().m_zoom, ViewGeometry::zoom(360, view->worldScale(), view.player().pos().y));
    EXPECT_GT(view->scene().drawnObjs(), 0);
    // Objects are drawn within the band around the view centre only.
    Obj* obj = objWith(0, true);
    ASSERT_TRUE(obj);
    EXPECT_TRUE(view->scene().isOnScreen(obj));
    const PointF3 p = obj->pos();
    obj->setPos(PointF3{view->camera().m_x + view->screenWidth() * 0.5f + view->scene().m_screenDistance +
                            obj->scaleX() * static_cast<float>(obj->model()->width()) + 1,
                        p.y, p.z});
    EXPECT_FALSE(view->scene().isOnScreen(obj));
    obj->setPos(p);
}

TEST_F(SceneViewTest, TheViewStopsAtTheTopOfTheMissionsSky) {
    ASSERT_TRUE(view->sky());
    const float top = -static_cast<float>(view->sky()->size().height);
    ASSERT_GT(view->worldHeight(), -top) << "the plane can climb above the sky";
    const PointF3 p = view.player().pos();
    view.player().setPos(PointF3{p.x, -view->worldHeight(), p.z});
    view->moveCamera(10 * view->fps());
    EXPECT_FLOAT_EQ(view->camera().m_y, top);
    view.player().setPos(PointF3{p.x, top * 0.5f, p.z});
    view->moveCamera(10 * view->fps());
    EXPECT_NEAR(view->camera().m_y, top * 0.5f, 1) << "below the top it follows";
}

TEST_F(SceneViewTest, FadingObjectsAreDrawnAtAlphaSquaredUnlessUntinted) {
    for (bool noColor : {false, true}) {
        Obj* obj = objWith(Model::ModelTypeNoColor, noColor);
        if (!obj) continue;
        obj->setAlpha(0.5f);
        drawFrame();
        const auto quads = quadsOf(obj);
        ASSERT_FALSE(quads.empty()) << obj->model()->name;
        EXPECT_NEAR(quads[0].colour.alpha, noColor ? 0.5f : 0.25f, 1e-4) << obj->model()->name;
        obj->setAlpha(1);
    }
}

TEST_F(SceneViewTest, TargetsGetCirclesAndMapDotsOnlyWhileSolid) {
    ASSERT_TRUE(view->objectives().m_destroyObjs && !view->objectives().m_destroyObjs->empty());
    Obj* target = *view->objectives().m_destroyObjs->begin();
    EXPECT_TRUE(view->hud().isTargetShowable(target));
    target->setAlpha(0.5f);
    EXPECT_FALSE(view->hud().isTargetShowable(target)) << "a fading target gets no circle and no dot";
}

TEST_F(SceneViewTest, ALongMissionsMapIsDrawnNarrowerAndStretchedBack) {
    // Far more terrain than one texture can hold at the map's 1:50.
    GroundBlockStrip& blocks = *view->groundBlocks();
    GroundPixmap* tile = blocks.blockAt(0)->pixmap();
    while (view->worldWidth() * 0.02f < 3.0f * HeadsUpDisplay::MAP_TEXTURE_WIDTH) blocks.appendBlock(tile);
    view->hud().startMission();
    drawFrame();
    const float mapW = static_cast<float>(static_cast<int>(view->worldWidth() * 0.02f));
    ASSERT_TRUE(flightView(*view).images().m_mapGroundPixmap);
    const platform::TextureHandle ground = flightView(*view).images().m_mapGroundPixmap->texture()->handle();
    float left = 1e9f, right = -1e9f;
    const RecordingDrawingLayer::Quad* onScreen = nullptr;
    for (const auto& q : layer.quads) {
        if (q.targetDepth == 1 && q.texture == ground) {
            left = std::min(left, q.corners[0].x);
            right = std::max(right, q.corners[1].x);
        }
        // The map itself, not its frame's bottom edge of the same width.
        const bool atTop = q.destination.y == 0 && q.destination.height > 1;
        if (q.targetDepth == 0 && atTop && std::fabs(q.destination.width - mapW) < 1) onScreen = &q;
    }
    // The whole terrain fits the texture from edge to edge ...
    EXPECT_NEAR(left, 0, 1);
    EXPECT_NEAR(right, HeadsUpDisplay::MAP_TEXTURE_WIDTH, 2);
    // ... which is no wider than the limit, and the screen shows it at the
    // map's full width.
    ASSERT_TRUE(onScreen);
    EXPECT_EQ(layer.textures.at(onScreen->texture).width, HeadsUpDisplay::MAP_TEXTURE_WIDTH);
}

// Whether quad q shows part of bitmap b (images share atlas pages).
bool showsPartOf(const RecordingDrawingLayer::Quad& q, const QBitmap& b) {
    if (!b.texture() || q.texture != b.texture()->handle()) return false;
    const platform::Rect whole = b.onTexture(platform::Rect{0, 0, 1, 1});
    const float e = 1e-4f;
    return q.source.x >= whole.x - e && q.source.y >= whole.y - e &&
           q.source.x + q.source.width <= whole.x + whole.width + e &&
           q.source.y + q.source.height <= whole.y + whole.height + e;
}

TEST_F(SceneViewTest, ScenerySteppingInFrontOfThePlaneIsDrawnBehindIt) {
    // A tree nearer the viewer than the plane, where the plane is: the list
    // (by depth) has it after the plane.
    auto& objs = view->objs();
    Obj* player = view->playerPlane();
    const auto tree = std::find_if(objs.begin(), objs.end(), [](Obj* o) {
        return !o->parent() && o->model()->type(Model::ModelTypeStanding) && !o->model()->canHit() &&
               o->model()->getImage(0, false);
    });
    ASSERT_NE(tree, objs.end()) << "the first mission has scenery";
    Obj* scenery = *tree;
    const PointF3 p = player->pos();
    scenery->setPos(PointF3{p.x, p.y, p.z + 20});
    view->objects().restack(scenery);
    ASSERT_GT(std::find(objs.begin(), objs.end(), scenery), std::find(objs.begin(), objs.end(), player));
    drawFrame();
    const QBitmap& treeImage = *scenery->model()->getImage(0, false)->bitmap;
    const QBitmap& planeImage = *player->model()->getImage(0, false)->bitmap;
    int lastTree = -1, firstPlane = -1;
    for (size_t i = 0; i < layer.quads.size(); ++i) {
        if (showsPartOf(layer.quads[i], treeImage)) lastTree = static_cast<int>(i);
        if (firstPlane < 0 && showsPartOf(layer.quads[i], planeImage)) firstPlane = static_cast<int>(i);
    }
    ASSERT_GE(lastTree, 0);
    ASSERT_GE(firstPlane, 0);
    EXPECT_LT(lastTree, firstPlane) << "the plane is drawn over the tree";
    EXPECT_TRUE(view->scene().isMustSee(*player));
    EXPECT_FALSE(view->scene().isMustSee(*scenery));
}

TEST_F(SceneViewTest, LowFlightKeepsTheGroundAboveTheControlsAndNoFlightTakesThePlaneUnderTheDisplay) {
    const float H = 360, controlsTop = view->controls().controlsTop();
    ASSERT_LT(controlsTop, H);
    // On the runway: raised until the plane and the water line clear the buttons.
    drawFrame();
    EXPECT_GT(view->scene().lift(), 0);
    const auto planeBox = [&] {
        for (const QRectF& box : view->scene().mustSeeBoxes()) {
            if (std::fabs(box.w - view->playerPlane()->model()->width() * view->camera().m_zoom) < 1e-3f) return box;
        }
        return QRectF();
    };
    QRectF plane = planeBox();
    ASSERT_GT(plane.w, 0);
    EXPECT_LE(plane.y + plane.h, controlsTop);
    const float s = view->worldScale(), z = view->camera().m_zoom;
    const float natural = ViewGeometry::horizon(H, z);
    EXPECT_NEAR(natural - view->scene().lift() + 58 * s * z, controlsTop, 0.5f) << "the water line at the controls";
    // Higher, the view is raised less, and never so far that the plane goes
    // under the heads-up display; high up it is lowered instead, so that a
    // plane near the ceiling, where raiders fly, stays below the display.
    const PointF3 p = view.player().pos();
    float lastLift = view->scene().lift();
    for (float y : {-100.0f, -130.0f, -160.0f, -300.0f}) {
        view.player().setPos(PointF3{p.x, y * s, p.z});
        drawFrame();
        plane = planeBox();
        ASSERT_GT(plane.w, 0) << y;
        const float lift = view->scene().lift();
        EXPECT_LE(lift, lastLift) << y;
        EXPECT_GE(plane.y + plane.h * 0.5f, SceneView::PLANE_TOP * H - 0.5f) << y;
        lastLift = lift;
    }
    EXPECT_LT(lastLift, 0) << "high up, the view is lowered";
}

TEST_F(SceneViewTest, StarsPopWithTheirSound) {
    FakeAudioDevice device;
    platform::Platform services = QContext::instance().platform();
    services.audio = &device;
    QContext::instance().attach(services);
    // The sounds the device played, by name, in order.
    auto played = [&] {
        std::vector<std::string> names;
        for (const FakeAudioDevice::OneShot& shot : device.oneShots) {
            for (const auto& [name, sound] : screenContext(*view).audio().m_sounds) {
                if (sound.clip && sound.clip->handle() == shot.clip) names.push_back(name);
            }
        }
        return names;
    };
    StarStatus star(2);
    star.setStatus(*view, 0);
    EXPECT_FLOAT_EQ(star.time, 0);
    EXPECT_EQ(played(), std::vector<std::string>{"star_up"}) << "a star won";
    star.onTick(30);
    EXPECT_FLOAT_EQ(star.time, 0.5f);
    star.onTick(60);
    EXPECT_FLOAT_EQ(star.time, 1);
    star.setStatus(*view, 0);
    EXPECT_FLOAT_EQ(star.time, 1) << "the same status again does nothing";
    EXPECT_EQ(played().size(), 1u) << "nor sounds";
    star.setStatus(*view, 1);
    EXPECT_FLOAT_EQ(star.time, 0);
    EXPECT_EQ(played(), (std::vector<std::string>{"star_up", "star_down"})) << "a star lost";
    // The game lets go of its sounds while the device is still there.
    screenContext(*view).audio().m_sounds.clear();
    services.audio = nullptr;
    QContext::instance().attach(services);
    // Each star is a tenth smaller: the third at 80 % of the first.
    const auto& images = flightView(*view).images().starImages;
    ASSERT_TRUE(images[0]);
    QPainter painter;
    const float w0 = StarStatus(0).draw(painter, 0, 50, 20, 0, images) / 1.1f;
    const float w2 = StarStatus(0).draw(painter, 0, 50, 20, 2, images) / 1.1f;
    EXPECT_NEAR(w2 / w0, 0.8f, 1e-5);
}

}  // namespace

namespace {

// A blast's flash swells to ten times its image, scaled by the shot's damage
// (at most 5), for a few frames: at its largest it must stay a flash, never
// a wash over a third of the screen.
TEST(ExplosionArtTest, NoFlashGrowsOverAThirdOfTheScreen) {
    MissionView view;
    Model* flash = view->model("explosion");
    ASSERT_TRUE(flash);
    const ObjImage* image = flash->getImage(0, false);
    ASSERT_TRUE(image && *image);
    int weapons = 0;
    for (const auto& [id, model] : view->models().m_objModels) {
        const WeaponModel* weapon = dynamic_cast<const WeaponModel*>(model.get());
        if (!weapon || weapon->range <= 0) continue;
        ++weapons;
        const float scale = std::clamp(weapon->damage * 0.05f, 0.1f, 5.0f) * 10;
        EXPECT_LT(static_cast<float>(image->width) * flash->scale * scale, 1280 / 3.0f) << id;
    }
    EXPECT_GT(weapons, 3);
}

}  // namespace

TEST_F(SceneViewTest, TheSteadyCameraKeepsTheHorizonLevelWhileThePlaneRolls) {
    // The widest tilt of a top edge among the quads wider than a tenth of the
    // screen: the sky, the strips and the ground.
    const auto tilt = [&] {
        float most = 0;
        for (const auto& q : layer.quads) {
            const float dx = q.corners[1].x - q.corners[0].x, dy = q.corners[1].y - q.corners[0].y;
            if (std::hypot(dx, dy) > 64) most = std::max(most, std::fabs(dy));
        }
        return most;
    };
    for (const bool steady : {false, true}) {
        screenContext(*view).assists().setChoice(Assists::Choice{.steadyCamera = steady});
        view->camera().m_angle = 0.4f;  // steering hard
        drawFrame();
        if (steady) {
            EXPECT_LT(tilt(), 0.01f);
        } else {
            EXPECT_GT(tilt(), 5.0f);
        }
    }
}
