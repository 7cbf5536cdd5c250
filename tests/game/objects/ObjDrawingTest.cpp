// Objects drawn through the real OpenGL ES 2 layer and compared with golden
// images: a building alive and destroyed (collapsed with the destroy mask),
// and an aircraft level, rolling, in the middle of a turn about and with its
// undercarriage down. Run with SKYFRAY_UPDATE_GOLDEN=1 to redraw, then look.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "framework/graphics/QPainter.h"
#include "framework/shell/QGameApp.h"
#include "game/models/AirplaneModel.h"
#include "game/objects/AirplaneObj.h"
#include "game/objects/HitObj.h"
#include "platform/common/PngWriter.h"
#include "support/DrawnBitmap.h"
#include "support/FakeWorld.h"
#include "support/GlPainterContext.h"
#include "support/TempDir.h"

namespace {

constexpr int W = 200;
constexpr int H = 120;
constexpr uint32_t OUTLINE = 0xFF28231E;  // #1e2328, packed as ABGR
constexpr uint32_t BRICK = 0xFF2A3AA3;    // #a33a2a
constexpr uint32_t SAND = 0xFF4F89B5;     // #b5894f
constexpr uint32_t SLATE = 0xFF8A6A4A;    // #4a6a8a
constexpr uint32_t CREAM = 0xFFC8E1E9;    // #e9e1c8
constexpr uint32_t GREY = 0xFF443D3D;     // #3d3d44

ObjImage drawn(int w, int h, const std::function<uint32_t(int, int)>& f) {
    ObjImage image;
    image.width = w;
    image.height = h;
    image.present = true;
    image.bitmap = drawnBitmap(w, h, f);
    return image;
}

uint32_t outlined(int x, int y, int w, int h, uint32_t fill) {
    return (x == 0 || y == 0 || x == w - 1 || y == h - 1) ? OUTLINE : fill;
}

// A sand house with a brick roof; its destroyed look is its darkened lower
// part under a jagged mask.
void makeHouse(Model& house) {
    house.name = "house";
    house.hitpoints = 10;
    house.m_images.push_back(drawn(40, 34, [](int x, int y) -> uint32_t {
        if (y < 12)
            return std::abs(x - 20) <= y * 20 / 12 ? (y == 0 || std::abs(x - 20) == y * 20 / 12 ? OUTLINE : BRICK) : 0;
        return outlined(x, y - 12, 40, 22, (x > 14 && x < 24 && y > 22) ? GREY : SAND);
    }));
    ObjImage mask = drawn(40, 20, [](int x, int y) -> uint32_t { return y < 6 + (x * 7 % 5) ? 0xFF000000u : 0; });
    house.m_imagesDestroyed.push_back(Model::createDestroyedImage(nullptr, house.m_images[0], &mask));
    house.baseHeight = 0;
}

void makeFighter(AirplaneModel& fighter) {
    fighter.name = "airplane/fighter";
    fighter.hitpoints = 10;
    fighter.speed = 2;
    auto& images = fighter.m_images;
    images.push_back(drawn(56, 18, [](int x, int y) -> uint32_t {  // body, nose right
        const float dx = (x - 30) / 25.0f, dy = (y - 10) / 6.0f;
        const bool tail = x < 12 && y >= 2 && y <= 10 && (x - 2) >= (10 - y);
        if (dx * dx + dy * dy <= 1 || tail) {
            const float ex = (x - 30) / 23.0f, ey = (y - 10) / 4.5f;
            return (ex * ex + ey * ey <= 1 || (tail && x > 3 && y > 3)) ? SLATE : OUTLINE;
        }
        return 0;
    }));
    images.push_back(drawn(14, 18, [](int x, int y) { return outlined(x, y, 14, 18, SLATE); }));  // head-on
    images.push_back(drawn(4, 20, [](int x, int y) { return outlined(x, y, 4, 20, GREY); }));     // propeller, slow
    images.push_back(drawn(12, 6, [](int x, int y) -> uint32_t {                                  // undercarriage
        return (x == 2 || x == 9 || y >= 4) ? OUTLINE : 0;
    }));
    for (uint32_t fill : {CREAM, GREY}) {  // wing from above, from below: two halves stacked
        images.push_back(drawn(30, 16, [fill](int x, int y) { return outlined(x, y % 8, 30, 8, fill); }));
    }
    images.push_back(drawn(4, 20, [](int x, int y) { return outlined(x, y, 4, 20, CREAM); }));  // propeller, fast
    for (const ObjImage& image : images) fighter.m_imagesDestroyed.push_back(image);
    fighter.baseHeight = 9;
}

class ObjDrawingTest : public GlPainterTest {
protected:
    ObjDrawingTest() : GlPainterTest(W, H) {}
};

TEST_F(ObjDrawingTest, BuildingsAndAircraft) {
    Model house;
    makeHouse(house);
    HitObj* alive = static_cast<HitObj*>(HitObj::create(&house, PointF3(25, 55, 0), PointF3::ZERO, 0));
    HitObj* ruin = static_cast<HitObj*>(HitObj::create(&house, PointF3(25, 112, 0), PointF3::ZERO, 0));
    ruin->setHitpoints(0);
    alive->draw(*painter, 25, 55);
    ruin->draw(*painter, 25, 112);  // its bottom edge where the live house's would be

    AirplaneModel fighter;
    makeFighter(fighter);
    struct Pose {
        float x, y, direction, drift, tyres, acc;
    };
    const Pose poses[] = {
        {95, 30, 1, 0, 0, 0.1f},    // level: wings edge-on, fast propeller
        {160, 30, 1, 0.8f, 0, 0},   // rolling: the upper wing shows
        {95, 85, 0.4f, 0, 0, 0},    // turning about: narrower, seen partly head-on
        {160, 85, 1, -0.8f, 1, 0},  // rolling the other way, wheels down
    };
    for (const Pose& pose : poses) {
        AirplaneObj* plane = AirplaneObj::create(&fighter, PointF3(pose.x, pose.y, 0), 0);
        plane->m_direction = pose.direction;
        plane->speed.z = pose.drift;
        plane->m_tyresDown = pose.tyres;
        plane->acc = pose.acc;
        plane->m_propelCount = 1;
        plane->draw(*painter, pose.x, pose.y);
        plane->release();
    }
    alive->release();
    ruin->release();
    EXPECT_EQ(compareWithGolden("objects_buildings_and_aircraft", W, H, gl.endFrame()), "");
}

// The scene hands the painter already turned and scaled for the object; the
// wings' shear must apply inside that transform, not after it.
TEST_F(ObjDrawingTest, AircraftUnderTheSceneTransform) {
    AirplaneModel fighter;
    makeFighter(fighter);
    const float poses[][2] = {{1, 0.8f}, {0.3f, 0}};  // direction, drift
    for (int i = 0; i < 2; ++i) {
        AirplaneObj* plane = AirplaneObj::create(&fighter, PointF3::ZERO, 0);
        plane->m_direction = poses[i][0];
        plane->speed.z = poses[i][1];
        plane->m_tyresDown = 0;
        plane->m_propelCount = 1;
        painter->save();
        QMatrix scene;
        scene.scale(1.6f, 1.6f);
        scene.rotate(i == 0 ? -15.0f : 10.0f);
        scene.translate(i == 0 ? 55.0f : 155.0f, 60);
        painter->setMatrix(scene);
        plane->draw(*painter, 0, 0);
        painter->restore();
        plane->release();
    }
    EXPECT_EQ(compareWithGolden("objects_aircraft_scene_transform", W, H, gl.endFrame()), "");
}

TEST_F(ObjDrawingTest, DeadObjectWithoutDestroyedImageDrawsNothing) {
    Model ghost;
    ghost.hitpoints = 1;
    ghost.m_images.push_back(drawn(8, 8, [](int, int) { return GREY; }));
    ghost.m_imagesDestroyed.push_back(ObjImage{});
    HitObj* obj = static_cast<HitObj*>(HitObj::create(&ghost, PointF3::ZERO, PointF3::ZERO, 0));
    obj->setHitpoints(0);
    auto drawsOf = [&](Obj* o) {
        const std::vector<uint8_t> empty = gl.endFrame();
        gl.beginFrame();
        painter->clear(0.45f, 0.70f, 0.86f, 1);
        o->draw(*painter, 50, 50);
        const std::vector<uint8_t> picture = gl.endFrame();
        gl.beginFrame();
        painter->clear(0.45f, 0.70f, 0.86f, 1);
        return picture != empty;
    };
    EXPECT_FALSE(drawsOf(obj));
    obj->setHitpoints(1);
    EXPECT_TRUE(drawsOf(obj));  // alive, the same object shows
    obj->release();
}

// A PNG of w x h opaque pixels, as packaged content holds it.
std::string png(int w, int h) {
    TempDir dir;
    std::string error;
    const std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 200);
    EXPECT_TRUE(platform::writePng(dir.str() + "/image.png", w, h, pixels, error)) << error;
    return dir.read("image.png");
}

TEST_F(ObjDrawingTest, ModelsLoadPackagedImagesQuietly) {
    for (const char* name : {"obj/crate", "obj/crate.1", "obj/wall"}) {
        gl.content().add(name, platform::AssetKind::Image, png(40, 20));
    }
    gl.content().add("obj/destroy_mask", platform::AssetKind::Image, png(80, 20));
    gl.content().add(
        "obj/objs", platform::AssetKind::Data,
        R"(<objs><object hitpoints="2">crate</object><object hitpoints="2" type="collapse">wall</object></objs>)");
    TestEngine engine;
    ASSERT_TRUE(engine.readModels());
    Model* crate = engine.model("crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->imageCount(), 2);
    EXPECT_EQ(crate->width(), 20);  // authored at twice the reference size
    ASSERT_NE(crate->getImage(1, true), nullptr);
    EXPECT_EQ(crate->getImage(1, true)->height, 10);
    Model* wall = engine.model("wall");
    ASSERT_NE(wall, nullptr);
    // The mask scaled to the wall's width is 5 rows high: only they remain.
    EXPECT_EQ(wall->getImage(0, true)->height, 5);
    for (const std::string& line : gl.host().logLines) {
        // The fixture has no weapons and none of the effects the game asks for.
        if (line.find("the game asks for it") == std::string::npos && line.find("obj/weapon.xml") == std::string::npos)
            ADD_FAILURE() << "logged: " << line;
    }
    engine.models().clearObjModels();
}

}  // namespace
