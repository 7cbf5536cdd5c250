/*
 * Writes small XML model files through the WorldTest fixture, has the engine parse them and checks
 * the resulting models, the defaults and the log. Reading a file creates definitions without
 * loading images; find() looks at a definition in that state, whereas engine.model() also loads
 * its images and fills in the sizes that depend on them. A bad entry or attribute is reported in
 * host.logLines and reading goes on, so many tests check both the surviving model and the message.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/models/AirplaneModel.h"
#include "game/models/WeaponModel.h"
#include "game/world/WorldFixtures.h"

namespace {

class ModelFileTest : public WorldTest {
protected:
    ModelFileTest() {
        for (const char* name :
             {"obj/crate.png", "obj/crate.1.png", "obj/crate.3.png", "obj/puff.png", "obj/fragment/chip.png",
              "obj/ship/boat.png", "obj/airplane/zero.png", "obj/gun/flak.png", "obj/bullet.png", "obj/wall.png",
              "obj/ghost.png", "obj/ghost.1.png", "obj/house.png", "obj/house-d.png", "obj/destroy_mask.png"}) {
            // All the images share one size, 40 x 20, and load at half of it, so the expectations
            // below work from 20 x 10 pixels.
            images.sizes[name] = {40, 20};
        }
    }

    // Matches part of a line anywhere in the log so far, so it tells neither how often nor in what
    // order messages came.
    bool logged(const std::string& piece) const {
        for (const std::string& line : host.logLines) {
            if (line.find(piece) != std::string::npos) return true;
        }
        return false;
    }
    Model* find(const std::string& id) { return engine.models().find(id); }
};

TEST_F(ModelFileTest, ReadsClassesAndAttributes) {
    // Order matters in this file: puff stands before the smoke that uses it, and the smoke before
    // the aircraft that names it. Weapons and attachments are kept by name instead, so the boat
    // may name gun/flak before its definition and guns that are not defined at all.
    readModels(R"(<objs>
<object>puff</object>
<smoke model="puff" time="2" delay="0.5" scale="2" endScale="4" alpha="0.5" width="1">smoke/grey</smoke>
<object hitpoints="10" baseheight="0">wall</object>
<object type="enemy:surface" speed="2" fuel="3" restangle="90" shootIntensity="2" hitsize="10 6">ship/boat<weapon>gun</weapon><weapon>gun</weapon><weapon>bomb</weapon><attach x="4" y="-2" z="0.5" angle="180">gun/flak</attach><attach x="3">gun/flak</attach></object>
<object type="friendly hide float burn" propel="0.5 0.3" wingsy="0.7" capacity="2" smoke="smoke/grey">airplane/zero</object>
<object type="friend" smoke="smoke/none">gun/flak</object>
</objs>)");
    ASSERT_NE(find("wall"), nullptr);
    // An explicit baseheight of 0 is stored as 0.001 to stay distinct from an absent one, which
    // becomes a quarter of the image height on loading.
    EXPECT_FLOAT_EQ(find("wall")->baseHeight, 0.001f);  // not replaced by the image default
    EXPECT_FLOAT_EQ(find("wall")->gravity, 0.15f);

    auto* boat = dynamic_cast<MachineModel*>(find("ship/boat"));
    ASSERT_NE(boat, nullptr);
    EXPECT_TRUE(boat->type(Model::ModelTypeEnemy));
    EXPECT_EQ(boat->shootType, Model::ShootTypeSurface);
    EXPECT_FALSE(boat->type(Model::ModelTypeHide) || boat->type(Model::ModelTypeFloating));
    EXPECT_FLOAT_EQ(boat->speed, 2 * 1 * 0.83333f);
    // Fuel is given in seconds and held in ticks, 3 x 60 = 180, because a machine at full use
    // burns one unit a tick.
    EXPECT_EQ(boat->fuel, 180);
    EXPECT_FLOAT_EQ(boat->restAngleValue, 90 * 0.017453292f);
    EXPECT_FLOAT_EQ(boat->shootIntensity, 2);
    EXPECT_FLOAT_EQ(boat->hitWidth, 5);
    EXPECT_FLOAT_EQ(boat->hitHeight, 3);
    // A weapon listed twice is kept once, in the order of first mention, so three elements leave
    // two names.
    EXPECT_EQ(boat->weaponModels, (std::vector<std::string>{"gun", "bomb"}));
    ASSERT_EQ(boat->attachedModels.size(), 1u);  // the one without y is skipped
    EXPECT_EQ(boat->attachedModels[0].pos, PointF3(4, -2, 0.5f));
    EXPECT_FLOAT_EQ(boat->attachedModels[0].angle, 3.1415926f);
    EXPECT_TRUE(logged("attach needs x and y"));

    auto* zero = dynamic_cast<AirplaneModel*>(find("airplane/zero"));
    ASSERT_NE(zero, nullptr);
    EXPECT_TRUE(zero->type(Model::ModelTypeFriend));  // "friendly" begins with "friend"
    EXPECT_TRUE(zero->type(Model::ModelTypeHide | Model::ModelTypeFloating | Model::ModelTypeBurning));
    EXPECT_FLOAT_EQ(zero->propelX, 0.5f);
    EXPECT_FLOAT_EQ(zero->propelY, 0.3f);
    EXPECT_FLOAT_EQ(zero->wingsY, 0.7f);
    EXPECT_FLOAT_EQ(zero->capacity, 2);
    ASSERT_NE(zero->smokeModel, nullptr);

    SmokeModel* smoke = zero->smokeModel;
    // Smoke times are converted from seconds to ticks as well: 2 x 60 = 120 and 0.5 x 60 = 30.
    EXPECT_EQ(smoke->lifeTime, 120);
    EXPECT_EQ(smoke->delayTime, 30);
    // puff image 40 wide loaded at 0.5: size = 20 x (5 x 2 + 4) / 6
    EXPECT_FLOAT_EQ(smoke->size, 20 * 14 / 6.0f);
    // The width of 1 in the file does not mean one pixel: the stored width equals the size, about
    // 46.67.
    EXPECT_FLOAT_EQ(smoke->width, smoke->size);
    EXPECT_FLOAT_EQ(smoke->alpha, 0.5f);

    // An unknown smoke costs the object its smoke and no more; the model itself is still defined.
    EXPECT_EQ(find("gun/flak")->smokeModel, nullptr);
    EXPECT_TRUE(logged("obj/objs.xml: object \"gun/flak\": smoke \"smoke/none\""));
}

TEST_F(ModelFileTest, BadEntriesAreLoggedAndSkipped) {
    readModels(
        R"(<objs>
<object fragment="chip">crate</object>
<object>fragment/chip</object>
<object hitpoints="5">crate</object>
<smoke time="1" delay="1">smoke/nomodel</smoke>
<smoke model="unknown" time="1" delay="1">smoke/unknownpuff</smoke>
<smoke model="fragment/chip" delay="1">smoke/notime</smoke>
<object></object>
</objs>)",
        R"(<weapons><weapon>crate</weapon><weapon damage="1">bullet</weapon><weapon damage="2">bullet</weapon></weapons>)");
    ASSERT_NE(find("crate"), nullptr);
    // The fragment is looked up while crate is being read, so a chip that follows it in the file
    // is not found.
    EXPECT_EQ(find("crate")->fragmentModel, nullptr);  // defined later in the file
    EXPECT_FLOAT_EQ(find("crate")->hitpoints, 0);      // the first definition stays
    EXPECT_TRUE(logged("obj/objs.xml: object \"crate\": Model already exist: crate"));
    // Objects and weapons share one set of ids, and objs.xml is read first, so the weapon is the
    // one refused.
    EXPECT_TRUE(logged("obj/weapon.xml: weapon \"crate\": Model already exist: crate"));
    EXPECT_FLOAT_EQ(dynamic_cast<WeaponModel*>(find("bullet"))->damage, 1);
    // Each of these fails for its own reason: no model, a model that is not defined, and no time
    // although its model exists.
    for (const char* id : {"smoke/nomodel", "smoke/unknownpuff", "smoke/notime"}) {
        EXPECT_EQ(engine.models().findSmoke(id), nullptr) << id;
    }
    EXPECT_TRUE(logged("smoke \"smoke/nomodel\": smoke needs model, time and delay"));
    EXPECT_TRUE(logged("smoke \"smoke/unknownpuff\": puff model \"unknown\""));
    EXPECT_TRUE(logged("obj/objs.xml: object: no id"));
    // Some models are required by the game whatever the files say, so leaving one out is reported
    // too.
    EXPECT_TRUE(logged("obj/objs.xml: object \"blow\": not defined, but the game asks for it"));
}

// A gun's aiming arc is read in degrees from low to high; anything else is
// named in the log and leaves the gun free to aim anywhere.
TEST_F(ModelFileTest, AimArcs) {
    readModels(R"(<objs>
<object type="enemy:air swivel" aim="0 180">gun/half</object>
<object type="enemy:air" aim="-20 200">gun/wide</object>
<object type="enemy:air">gun/free</object>
<object type="enemy:air" aim="90 10">gun/backward</object>
<object type="enemy:air" aim="45">gun/single</object>
<object type="enemy:air" aim="-90 300">gun/overturn</object>
</objs>)");
    struct Case {
        const char* id;
        float low, high;  // degrees; equal when the gun aims anywhere
        bool complaint;
    };
    for (const Case& c :
         {Case{"gun/half", 0, 180, false}, Case{"gun/wide", -20, 200, false}, Case{"gun/free", 0, 0, false},
          Case{"gun/backward", 0, 0, true}, Case{"gun/single", 0, 0, true}, Case{"gun/overturn", 0, 0, true}}) {
        SCOPED_TRACE(c.id);
        auto* gun = dynamic_cast<MachineModel*>(find(c.id));
        ASSERT_NE(gun, nullptr);
        // Equal bounds in the table stand for no limits, so the 0, 0 rows expect hasAimLimits() to
        // be false.
        EXPECT_EQ(gun->hasAimLimits(), c.high > c.low);
        if (gun->hasAimLimits()) {
            // The bounds go to radians without being wrapped into one turn: -20 stays negative at
            // about -0.349, and 200 becomes about 3.491, above pi.
            EXPECT_NEAR(gun->aimLow, c.low * 0.017453292f, 1e-6f);
            EXPECT_NEAR(gun->aimHigh, c.high * 0.017453292f, 1e-6f);
        }
        // Checks both directions: a rejected arc must be named in the log, and a valid or absent
        // one must not be.
        EXPECT_EQ(logged(std::string("object \"") + c.id + "\": aim"), c.complaint);
    }
    // Swivel is a separate word in the type and does not follow from having an arc, as gun/wide
    // shows.
    EXPECT_TRUE(find("gun/half")->type(Model::ModelTypeSwivel));
    EXPECT_FALSE(find("gun/wide")->type(Model::ModelTypeSwivel));
}

// "W H" sets half of each as the hit box; anything else leaves the size the
// image gives, as without the attribute.
TEST_F(ModelFileTest, HitSizesTakeTwoNumbersAfterNoBlank) {
    readModels(R"(<objs>
<object hitsize="10 6">crate</object>
<object hitsize=" 4">wall</object>
<object hitsize="4">house</object>
<object>ghost</object>
</objs>)");
    // An object without the attribute serves as the reference, so the rejected sizes are compared
    // with whatever the defaults are. Nothing has been loaded at this point, so these are the
    // values from before an image supplies a size.
    const Model* unsized = find("ghost");
    ASSERT_NE(unsized, nullptr);
    struct Case {
        const char* id;
        float width, height;
    };
    for (const Case& c : {Case{"crate", 5, 3}, Case{"wall", unsized->hitWidth, unsized->hitHeight},
                          Case{"house", unsized->hitWidth, unsized->hitHeight}}) {
        SCOPED_TRACE(c.id);
        const Model* model = find(c.id);
        ASSERT_NE(model, nullptr);
        EXPECT_FLOAT_EQ(model->hitWidth, c.width);
        EXPECT_FLOAT_EQ(model->hitHeight, c.height);
    }
}

TEST_F(ModelFileTest, MissingFilesAreSkipped) {
    // Missing files are not a failure: the call returns true with an empty table, so its result
    // cannot tell whether models were found.
    EXPECT_TRUE(engine.readModels());
    EXPECT_TRUE(engine.models().m_objModels.empty());
}

TEST_F(ModelFileTest, WeaponAttributes) {
    // The second bullet repeats the id and sets nearly every attribute. As the first definition
    // stays, the checks on plain prove both the defaults and that nothing leaks in from the
    // refused duplicate.
    readModels("<objs><object>puff</object></objs>", R"(<weapons>
<weapon>bullet</weapon>
<weapon ammo="12" speed="3" reload="0.5" range="40" maxdist="300" acceleration="0.01" trigger="proximity" fire="puff" airtraction="0.02" hitsize="4 2">bullet</weapon>
<weapon acceleration="0.01" scale="2" trigger="proximitY">rocket</weapon>
</weapons>)");
    auto* plain = dynamic_cast<WeaponModel*>(find("bullet"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->acceleration, 0);  // exactly 0 without the attribute
    EXPECT_EQ(plain->ammo, -1);
    // Without a reload time the gun still waits one tick between shots, not zero.
    EXPECT_EQ(plain->reloadTicks, 1);
    EXPECT_FLOAT_EQ(plain->hitWidth, 0);
    EXPECT_EQ(plain->trigger, WeaponModel::Trigger::Hit);

    auto* rocket = dynamic_cast<WeaponModel*>(find("rocket"));
    ASSERT_NE(rocket, nullptr);
    EXPECT_FLOAT_EQ(rocket->acceleration, 0.6f);  // (0.01 x 60 + 1)^(world scale 1) - 1
    EXPECT_FLOAT_EQ(rocket->scale, 2);
    EXPECT_EQ(rocket->trigger, WeaponModel::Trigger::Hit);  // only exactly "proximity"
}

TEST_F(ModelFileTest, ImagesLoadLazilyAndStopAtTheFirstGap) {
    readModels(R"(<objs>
<object hitpoints="3">crate</object>
<object hitpoints="3" type="x disappear">ghost</object>
<object hitpoints="3" type="x collapse">wall</object>
<object hitpoints="3">house</object>
<object>nothing</object>
</objs>)");
    Model* crate = find("crate");
    EXPECT_FALSE(crate->isLoaded());
    // Asking the engine for the model loads its images; the pointer stays the one find() gave.
    ASSERT_EQ(engine.model("crate"), crate);
    EXPECT_EQ(crate->imageCount(), 2);  // .3 exists but .2 does not
    EXPECT_EQ(crate->width(), 20);
    EXPECT_FLOAT_EQ(crate->baseHeight, 2.5f);  // a quarter of the 10-pixel image
    EXPECT_FLOAT_EQ(crate->zeroHeight, 2.5f);
    EXPECT_FLOAT_EQ(crate->hitWidth, 8);   // 0.4 x width
    EXPECT_FLOAT_EQ(crate->hitHeight, 1);  // stays 1: only a negative value is replaced
    EXPECT_NE(crate->getImage(1, true), nullptr);
    // An index past either end gives null and is not clamped to the nearest image.
    EXPECT_EQ(crate->getImage(2, false), nullptr);
    EXPECT_EQ(crate->getImage(-1, false), nullptr);

    ASSERT_NE(engine.model("ghost"), nullptr);
    EXPECT_EQ(find("ghost")->getImage(0, true), nullptr);  // vanishes when destroyed
    // Set to zero so that the next count covers wall alone, whose single image needs one masked
    // copy.
    images.maskedMade = 0;
    ASSERT_NE(engine.model("wall"), nullptr);
    EXPECT_EQ(images.maskedMade, 1);
    int made = images.destroyedMade;
    ASSERT_NE(engine.model("house"), nullptr);
    EXPECT_EQ(images.destroyedMade, made);  // the shared "-d" image is used instead
    EXPECT_NE(find("house")->getImage(0, true), nullptr);

    // Null covers two cases: a model that is defined but has no image, and an id that was never
    // defined.
    EXPECT_EQ(engine.model("nothing"), nullptr);  // no image file
    EXPECT_EQ(engine.model("unknown"), nullptr);

    // Clearing releases the images but keeps the definitions, so crate remains a valid pointer and
    // the next request loads the same object again.
    engine.models().clearObjModels();
    EXPECT_FALSE(crate->isLoaded());
    EXPECT_EQ(engine.model("crate"), crate);
    EXPECT_TRUE(crate->isLoaded());
}

}  // namespace
