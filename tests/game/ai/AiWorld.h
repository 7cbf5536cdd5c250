/*
 * Builds a complete mission world from object, weapon and ground tables held as strings, with
 * images that are sizes rather than files. The constructor serves the tables through the content
 * store and has the engine read them, so models are then looked up by id. Machines are created
 * from those models, armed, joined to the engine and given their attached parts, and a controller
 * can be put on them afterwards. Tests advance the world a tick at a time and can look at shots
 * still waiting in the engine's queue.
 */
#pragma once

// A small mission world for the AI tests and the benchmark: the fixture
// engine with a cast of machines, a player aircraft, and helpers that put a
// machine under a controller the way a mission does.
#include <string>
#include <vector>

#include "game/ai/AirEnemy.h"
#include "game/ai/SurfaceEnemy.h"
#include "game/models/MachineModel.h"
#include "game/models/WeaponModel.h"
#include "game/objects/AirplaneObj.h"
#include "game/objects/ShotObj.h"
#include "game/world/WorldFixtures.h"
#include "support/AttachedPlatform.h"

// Every image is 40 x 20 and loads at half size: machines are 20 x 10 in the
// world. Machines marked "hitsize" have a hit half-width of 10.
inline const char* const AI_OBJECTS = R"(<objs>
<object>water_bubbles</object><object>flash</object><object>smoke</object><object>pressure</object>
<object>explosion</object><object>burn</object><object>dust</object><object>water_wave</object>
<object>air_trail</object><object>blow</object>
<object type="scenery hide">cloud</object>
<object type="enemy:surface" hitpoints="10" speed="2" weight="1" hitsize="20 10">truck</object>
<object type="enemy:surface" hitpoints="10" speed="1" weight="1" hitsize="20 10">tank<weapon>cannon</weapon></object>
<object type="friend:surface" hitpoints="10" speed="1" weight="1" hitsize="20 10">ally_tank<weapon>cannon</weapon></object>
<object type="enemy:surface" hitpoints="10" hitsize="20 10">gun<weapon>cannon</weapon></object>
<object type="enemy:air" hitpoints="10" hitsize="20 10">flak<weapon>cannon</weapon></object>
<object type="enemy:air" hitpoints="10" hitsize="20 10" shootIntensity="2">fast_flak<weapon>cannon</weapon></object>
<object type="friend:air:surface" hitpoints="10" hitsize="20 10">ally_flak<weapon>cannon</weapon></object>
<object type="enemy:air" hitpoints="10" hitsize="20 10">unarmed_flak</object>
<object type="enemy:air" hitpoints="10" shootIntensity="0">idle_flak<weapon>cannon</weapon></object>
<object type="enemy:air" hitpoints="10" shootIntensity="1e30">frantic_flak<weapon>cannon</weapon></object>
<object type="enemy:surface" hitpoints="10" hitsize="20 10">mortar<weapon>grenade</weapon></object>
<object type="enemy:air:surface float" hitpoints="20" speed="1" hitsize="20 10">ship<weapon>cannon</weapon></object>
<object type="enemy float disappear" hitpoints="20" speed="1" hitsize="20 10">transport<attach x="0" y="-6">tank</attach></object>
<object type="enemy float" hitpoints="20" speed="1" hitsize="20 10">barge<attach x="0" y="-6">tank</attach></object>
<object type="enemy float" hitpoints="20" speed="1" hitsize="20 10">gunboat<attach x="0" y="-6">gun</attach></object>
<object type="enemy float" hitpoints="20" speed="1" hitsize="20 10">sub<weapon>torpedo</weapon></object>
<object type="friend:air" hitpoints="10" speed="1" hitsize="20 10">airplane/player<weapon>mg</weapon></object>
<object type="enemy:air" hitpoints="10" speed="1" hitsize="20 10">airplane/fighter<weapon>mg</weapon></object>
<object type="enemy:air" hitpoints="10" speed="1" shootIntensity="0.01">airplane/nimble<weapon>mg</weapon></object>
<object type="friend:air" hitpoints="10" speed="1" hitsize="20 10">airplane/ally<weapon>mg</weapon></object>
<object type="enemy:surface" hitpoints="10" speed="1" hitsize="20 10">airplane/bomber<weapon>bomb</weapon></object>
<object type="enemy:air" hitpoints="10" speed="1">airplane/glider</object>
<object type="enemy:air" hitpoints="10" speed="1" shootIntensity="1e30">airplane/frantic<weapon>mg</weapon></object>
<object type="enemy:air stand swivel" aim="0 180" baseheight="5">aa_barrel<weapon>cannon</weapon></object>
<object type="enemy stand" hitpoints="10" hitsize="20 10">aa<attach x="0" y="-8">aa_barrel</attach></object>
<object type="enemy:air stand swivel" aim="-10 190" baseheight="5">deck_barrel<weapon>cannon</weapon></object>
<object type="enemy stand" hitpoints="10" hitsize="20 10">deck_gun<attach x="0" y="-8">deck_barrel</attach></object>
<object type="enemy:surface stand" aim="35 90" baseheight="5">mortar_tube<weapon>grenade</weapon></object>
<object type="enemy stand" hitpoints="10" hitsize="20 10">emplaced_mortar<attach x="0" y="-2">mortar_tube</attach></object>
<object type="enemy" hitpoints="10" speed="1" hitsize="20 10">gun_jeep<attach x="4" y="-8">aa_barrel</attach></object>
<object type="enemy float" hitpoints="20" speed="1" hitsize="20 10">jeep_ferry<attach x="0" y="-6">gun_jeep</attach></object>
</objs>)";

// The text inside each element is the id that the weapon entries of AI_OBJECTS name. A machine
// added there with a new weapon needs an entry here too, since arm() looks each id up as a model.
inline const char* const AI_WEAPONS = R"(<weapons>
<weapon speed="8" time="1" damage="1" maxdist="300" reload="0.1">cannon</weapon>
<weapon speed="8" time="1" damage="1" maxdist="400" reload="0.1">mg</weapon>
<weapon speed="6" time="5" damage="5" maxdist="400" explosion="2" range="20" reload="1">grenade</weapon>
<weapon type="x float" speed="1" acceleration="0.001" explosion="2" range="20" damage="20" time="20" maxdist="400">torpedo</weapon>
<weapon explosion="3" range="20" damage="20" time="5" maxdist="400" reload="1">bomb</weapon>
</weapons>)";

// Gives every model its first image at 40 x 20, and no further images and
// no shared destroyed image.
class AiImages : public FakeImages {
public:
    // The size is recorded before the base class is asked, so any first image can be loaded
    // without listing it beforehand. For example "tank.png" has the stem "tank" and gets 40 x 20,
    // while "tank.1.png" has a dot in its stem and "tank-d.png" ends in "-d", so neither is given
    // a size here.
    ObjImage load(const std::string& name, float scale) override {
        const std::string stem = name.substr(0, name.rfind(".png"));
        const bool firstImage = stem.find('.') == std::string::npos;
        // The length test comes first because size() - 2 would wrap round on a shorter stem and
        // make compare() throw.
        const bool destroyed = stem.size() > 2 && stem.compare(stem.size() - 2, 2, "-d") == 0;
        if (firstImage && !destroyed) sizes[name] = {40, 20};
        return FakeImages::load(name, scale);
    }
};

// The fixture's tiles, with land that brakes what rolls on it.
inline const char* const AI_GROUNDS = R"(<grounds>
<surface elasticity="0.2" traction="0.8">land</surface>
<surface hit="splash" traction="0.9">water</surface>
<ground surface="land" heights="0,0">land.png</ground>
<ground surface="land" heights="100,0">hill.png</ground>
<ground surface="water" type="water">sea.png</ground>
</grounds>)";

class AiWorld {
public:
    // At scale 2 (a 1280 x 720 screen) every length doubles: images load at
    // their full size and the tiles are 400 wide.
    explicit AiWorld(float scale = 1) {
        // Set before the models are read and the tiles sized, because imageScale() is used for the
        // tiles below.
        engine.setScale(scale);
        platform::Platform services;
        services.host = &host;
        services.content = &content;
        m_attached.attach(services);
        // The loader is shared by the whole process and points at this world's images, so keep one
        // AiWorld alive at a time: a second would replace the loader, and its destructor would
        // clear it.
        ObjImageLoader::install(&images);
        // A fixed seed gives each new world the same sequence of random numbers, so a test repeats
        // exactly.
        QRandom::shared().seed(1);
        // The three tables must be in the content store before readModels() runs.
        content.add("obj/objs", platform::AssetKind::Data, AI_OBJECTS);
        content.add("obj/weapon", platform::AssetKind::Data, AI_WEAPONS);
        content.add("scene/grounds", platform::AssetKind::Data, AI_GROUNDS);
        engine.readModels();
        // Ground images do not go through AiImages, so their sizes are set by hand: 200 x 100 at
        // scale 1, 400 x 200 at scale 2.
        for (const auto& [name, pixmap] : engine.groundCatalogue().groundPixmaps()) {
            pixmap->setImageSize(static_cast<int>(200 * scale), static_cast<int>(100 * scale), engine.imageScale());
        }
    }
    // Runs before the members are destroyed, so the loader never points at an images object that
    // is gone.
    ~AiWorld() { ObjImageLoader::install(nullptr); }
    // The platform services and the image loader hold the addresses of members, which a copy would
    // not share.
    AiWorld(const AiWorld&) = delete;
    AiWorld& operator=(const AiWorld&) = delete;

    // `tiles`: 'L' land at y = 0, 'H' a hill rising 50, 'S' sea with its bed
    // at y = 110; 200 wide each.
    void layTerrain(const std::string& tiles) {
        // Tiles are appended, so a second call extends the terrain. "LSH" adds 600 of width at
        // scale 1; any letter other than S or H gives land.
        for (char tile : tiles) {
            const char* name = tile == 'S' ? "sea.png" : tile == 'H' ? "hill.png" : "land.png";
            engine.terrain().groundBlocks().appendBlock(engine.groundCatalogue().find(name));
        }
    }

    // A machine in the world (joined at once), armed and repaired as a
    // mission sets it up.
    ShooterObj* machine(const std::string& id, PointF3 p, float facing = 1) {
        Model* model = engine.model(id);
        // The name's prefix alone decides the class: "airplane/fighter" becomes an AirplaneObj,
        // "tank" a plain ShooterObj. aircraft() relies on this for its cast.
        ShooterObj* obj = model->name.rfind("airplane/", 0) == 0
                              ? AirplaneObj::create(model, p, 0)
                              : static_cast<ShooterObj*>(ShooterObj::create(model, p, PointF3::ZERO, 0));
        // Set before the parts are mounted, because each part copies its carrier's direction.
        obj->setDirection(facing);
        arm(obj);
        join(obj);
        mountParts(obj);
        return obj;
    }
    // The id must begin with "airplane/", since the cast is unchecked and machine() makes any
    // other id a plain ShooterObj.
    AirplaneObj* aircraft(const std::string& id, PointF3 p, float facing = 1) {
        AirplaneObj* plane = static_cast<AirplaneObj*>(machine(id, p, facing));
        plane->m_tyresDown = 0;
        plane->fuel = -1;
        return plane;
    }
    // Hands obj to a new controller with a route and a throttle.
    template <class Controller = Enemy>
    Controller* control(ShooterObj* obj, float x1 = -1, float x2 = -1, float acc = 1) {
        // Enemy::create picks the controller's class from the machine. Controller must name that
        // class or a base of it, because the cast at the end is not checked.
        Enemy* enemy = engine.addEnemy(Enemy::create(obj));
        enemy->x1 = x1;
        enemy->x2 = x2;
        // Written last, so it replaces any throttle set while the controller was being created or
        // added.
        obj->acc = acc;
        return static_cast<Controller*>(enemy);
    }
    // The player's aircraft, flying under power.
    AirplaneObj* player(PointF3 p, float facing = 1) {
        AirplaneObj* plane = aircraft("airplane/player", p, facing);
        plane->acc = 0.05f;
        engine.setPlayer(plane);
        return plane;
    }
    Obj* scenery(const std::string& id, PointF3 p) {
        Obj* obj = Obj::create(engine.model(id), p, 0);
        join(obj);
        return obj;
    }
    // One world tick as a mission runs it: controllers, then objects.
    void tick() {
        // Controllers go first, so what they set on their machines is already there when the
        // objects step in the same tick.
        engine.stepEnemies();
        engine.stepObjects();
    }
    // Only looks at the queue and leaves the shots in it. The pointers are borrowed, so don't use
    // them after dropQueue() has released the objects.
    std::vector<ShotObj*> queuedShots() {
        std::vector<ShotObj*> shots;
        for (Obj* obj : engine.queued()) {
            if (obj->isShot()) shots.push_back(static_cast<ShotObj*>(obj));
        }
        return shots;
    }
    // Drops everything queued without letting it join.
    void dropQueue() {
        // takeWaiting() hands the objects over, so each must be released here.
        for (Obj* obj : engine.objects().takeWaiting()) obj->release();
    }

    // Members are destroyed in reverse order, so the engine goes first, while the images, content
    // and host it was built on still exist.
    AttachedPlatform m_attached;
    FakeHost host;
    FakeContent content;
    AiImages images;
    TestEngine engine;

private:
    // The parts of obj's model, and their parts in turn.
    void mountParts(ShooterObj* obj) {
        // Works down the tree of parts: jeep_ferry carries a gun_jeep at (0, -6), which carries an
        // aa_barrel at (4, -8). It ends at models without attachments, so a model must not contain
        // itself, even through another.
        for (const AttachedModel& part : obj->model()->attachedModels) {
            ShooterObj* child = static_cast<ShooterObj*>(
                ShooterObj::create(engine.model(part.name), part.pos, PointF3::ZERO, part.angle));
            // The part is armed, parented and turned before it joins, so the engine never holds it
            // half set up.
            arm(child);
            child->setParent(obj);
            child->setDirection(obj->direction());
            join(child);
            mountParts(child);
        }
    }
    // joinWaiting() is not limited to obj. Shots still queued when a machine or scenery is added
    // can join with it, so read or drop them first.
    void join(Obj* obj) {
        engine.appendObj(obj);
        engine.objects().joinWaiting();
    }
    void arm(ShooterObj* obj) {
        std::vector<WeaponModel*> weapons;
        // Models that are not a MachineModel list no weapons and get an empty set. An id that is
        // not a weapon would put a null in the list.
        if (auto* machine = dynamic_cast<MachineModel*>(obj->model())) {
            for (const std::string& id : machine->weaponModels) {
                weapons.push_back(dynamic_cast<WeaponModel*>(engine.model(id)));
            }
        }
        obj->appendWeapons(weapons);
        obj->reload(100);
    }
};
