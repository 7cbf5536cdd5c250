#pragma once

// A busy world for measuring the tick: a terrain 40,000 pixels wide of land
// and sea, aircraft that fire guns and trail smoke, ships, and a steady rain
// of debris. Objects are replaced as they finish, so the population stays
// near its target size and the pools are exercised every tick.
#include <algorithm>
#include <string>
#include <vector>

#include "framework/core/QContext.h"
#include "framework/shell/QRandom.h"
#include "game/models/WeaponModel.h"
#include "game/objects/AirplaneObj.h"
#include "game/objects/FragmentObj.h"
#include "game/terrain/GroundBlockStrip.h"
#include "support/AttachedPlatform.h"
#include "support/FakeHost.h"
#include "support/FakeWorld.h"

class SyntheticWorld {
public:
    static constexpr int BLOCKS = 200;  // of 200 pixels: 40,000 wide
    static constexpr int DEBRIS_LIFE = 40;

    // About `objects` live objects: a tenth aircraft, a fifth ships, and
    // shots, smoke and debris for the rest.
    explicit SyntheticWorld(int objects) {
        platform::Platform services;
        services.host = &host;
        services.content = &content;
        m_attached.attach(services);
        ObjImageLoader::install(&images);
        QRandom::shared().seed(7);
        for (const char* name : {"obj/airplane/fighter.png", "obj/ship/boat.png", "obj/gun.png", "obj/puff.png",
                                 "obj/fragment/chip.png", "obj/splash.png"}) {
            images.sizes[name] = {60, 20};
        }
        content.add("obj/objs", platform::AssetKind::Data, R"(<objs>
<object>puff</object>
<object>splash</object>
<object gravity="0.5">fragment/chip</object>
<smoke model="puff" time="0.5" delay="0.15">smoke/trail</smoke>
<object type="enemy:air" hitpoints="1000000000" speed="3" smoke="smoke/trail">airplane/fighter</object>
<object type="enemy:surface float" hitpoints="1000000000" weight="1">ship/boat</object>
</objs>)");
        content.add(
            "obj/weapon", platform::AssetKind::Data,
            R"(<weapons><weapon speed="6" time="1" reload="0.25" damage="1" hitsize="4 4">gun</weapon></weapons>)");
        content.add("scene/grounds", platform::AssetKind::Data, R"(<grounds>
<surface>land</surface><surface hit="splash" traction="0.9">water</surface>
<ground surface="land" heights="0,0">land.png</ground><ground surface="water" type="water">sea.png</ground>
</grounds>)");
        engine.recording = false;
        engine.setScreenSize(QSize(1280, 720));
        engine.setScreenWidth(1280);
        engine.readModels();
        for (const auto& [name, pixmap] : engine.groundCatalogue().groundPixmaps()) {
            pixmap->setImageSize(200, 100, engine.imageScale());
        }
        for (int i = 0; i < BLOCKS; ++i) {
            engine.terrain().groundBlocks().appendBlock(
                engine.groundCatalogue().find(i / 10 % 2 ? "sea.png" : "land.png"));
        }
        // A mission's few hundred objects fit the game's own reserve; the
        // largest of these worlds has more hittable objects to a block.
        engine.reserveHitLists(std::max<size_t>(SkyfrayEngine::HIT_LIST_RESERVE, size_t(objects) * 2 / BLOCKS));
        populate(objects);
        engine.objects().joinWaiting();
    }
    ~SyntheticWorld() { ObjImageLoader::install(nullptr); }

    // One mission tick of the objects: steering and firing, the objects'
    // own tick, and new debris.
    void tick() {
        const float width = engine.worldWidth();
        for (AirplaneObj* plane : m_planes) {
            // Keep them over the terrain: turn about near either end.
            float x = plane->pos().x;
            if (!plane->isTurning() &&
                ((x < 1000 && plane->targetDirection() < 0) || (x > width - 1000 && plane->targetDirection() > 0))) {
                plane->setTargetDirection(-plane->targetDirection());
            }
            plane->fuel = 1000;
            plane->setAccelerate(engine, 1);
            plane->targetAngle = plane->pos().y > -250 ? 0.2f : (plane->pos().y < -350 ? -0.2f : 0);
            for (Weapon& weapon : plane->weapons) weapon.onTick(engine, true, 0);
        }
        engine.stepObjects();
        for (int i = 0; i < m_debrisPerTick; ++i) throwDebris();
    }

    AttachedPlatform m_attached;
    FakeHost host;
    FakeContent content;
    FakeImages images;
    TestEngine engine;

private:
    void populate(int objects) {
        const float width = static_cast<float>(BLOCKS * 200);
        const int planes = std::max(1, objects / 10);
        const int ships = objects / 5;
        m_planeModel = engine.model("airplane/fighter");
        WeaponModel* gun = engine.models().weaponModel(engine, "gun", engine.tint());
        for (int i = 0; i < planes; ++i) {
            AirplaneObj* plane = AirplaneObj::create(m_planeModel, PointF3(width * (i + 0.5f) / planes, -300, 0), 0);
            plane->setDirection(i % 2 ? -1.0f : 1.0f);
            plane->speed = PointF3(3 * plane->direction(), 0, 0);
            plane->appendWeapons({gun});
            m_planes.push_back(plane);
            engine.appendObj(plane);
        }
        Model* boat = engine.model("ship/boat");
        for (int i = 0; i < ships; ++i) {
            // On the sea stretches: blocks 10..19, 30..39, ...
            float x = 2000 + 4000 * (i % 10) + 1900.0f * (i / 10 % 97) / 97;
            Obj* ship = ShooterObj::create(boat, PointF3(x, 0, static_cast<float>(i % 3)),
                                           PointF3(i % 2 ? 0.2f : -0.2f, 0.01f, 0), 0);
            engine.appendObj(ship);
        }
        // Guns (4 shots alive per plane) and trails (about 5 puffs per plane)
        // give the rest; the debris makes up what is left.
        const int rest = objects - planes - ships - planes * 9;
        m_debrisPerTick = std::max(0, rest / DEBRIS_LIFE);
        m_chip = engine.model("fragment/chip");
    }

    void throwDebris() {
        float x = static_cast<float>(QRandom::shared().next(BLOCKS * 200));
        FragmentObj* chip = FragmentObj::create(m_chip, PointF3(x, -100, 0.5f),
                                                PointF3(QRandom::shared().next(5) - 2.0f, -3, 0), 0, 1.2f);
        chip->ticks = DEBRIS_LIFE;
        chip->totalTicks = DEBRIS_LIFE;
        engine.appendObj(chip);
    }

    std::vector<AirplaneObj*> m_planes;
    Model* m_planeModel = nullptr;
    Model* m_chip = nullptr;
    int m_debrisPerTick = 0;
};
