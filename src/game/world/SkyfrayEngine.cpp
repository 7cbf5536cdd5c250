/*
 * Steps the world and answers what its objects ask of it: models, collisions, line of sight and
 * random numbers. Controllers act in stepEnemies, then stepObjects ticks the objects and passes
 * deaths and removals to onObjDestroy, which updates the objectives and can fail the mission.
 * Controllers sit in two vectors, one owning them and one giving the order they act in, so both
 * have to be kept in step.
 */
#include "game/world/SkyfrayEngine.h"

#include <algorithm>
#include <cmath>

#include "framework/core/QContext.h"
#include "framework/core/QLog.h"
#include "framework/shell/QRandom.h"
#include "game/ai/Enemy.h"
#include "game/models/ModelFileReader.h"
#include "game/objects/AirplaneObj.h"
#include "game/objects/HitObj.h"

QRandom& SkyfrayEngine::rand() { return QRandom::shared(); }

SkyfrayEngine::SkyfrayEngine() { m_color = Color::white(); }

Enemy* SkyfrayEngine::addEnemy(std::unique_ptr<Enemy> enemy) {
    // The controllers of a list that a mission load has emptied go now.
    if (m_enemies.empty()) m_ownedEnemies.clear();
    // The plain pointer is taken before the move, which leaves the unique_ptr null.
    Enemy* added = enemy.get();
    m_ownedEnemies.push_back(std::move(enemy));
    m_enemies.push_back(added);
    return added;
}

void SkyfrayEngine::clearEnemies() {
    m_enemies.clear();
    m_ownedEnemies.clear();
}

// The target index lives only for this pass: it is built from the lists as they stand before the
// first controller acts and cleared after the last. The loop goes by index and rereads the size,
// so a controller appended by another's tick does not break it and still acts in this pass.
void SkyfrayEngine::stepEnemies() {
    m_targetIndex.rebuild(m_enemies, hideObjs());
    for (size_t i = 0; i < m_enemies.size(); ++i) m_enemies[i]->onTick(*this);
    m_targetIndex.clear();
}

const TargetIndex* SkyfrayEngine::targetIndex() { return m_targetIndex.built() ? &m_targetIndex : nullptr; }

QContext* SkyfrayEngine::context() { return Context ? Context : &QContext::instance(); }

ShooterObj* SkyfrayEngine::player() { return m_player; }

void SkyfrayEngine::setScreen(QSize size, float screenWidth, float worldScale, float uiScale) {
    m_size = size;
    m_screenWidth = screenWidth;
    m_scale = worldScale;
    m_uiScale = uiScale;
}

void SkyfrayEngine::setMode(Mode mode) {
    // An unchanged mode returns early, so the keep-awake request goes out only on a real change.
    if (mode == m_mode) return;
    m_mode = mode;
    keepScreenOn(mode == Mode::Play);
}

Model* SkyfrayEngine::model(const std::string& id) { return m_catalog.model(*this, id, m_color); }

SmokeModel* SkyfrayEngine::smokeModel(const std::string& id) { return m_catalog.smokeModel(*this, id, m_color); }

void SkyfrayEngine::loadSurfaceModel(Model& surfaceModel) { surfaceModel.load(*this, m_color); }

namespace {

// Models the game itself asks for by id. Without one the effect it makes is
// left out; the content is told once, when the models are read.
constexpr const char* REQUIRED_MODELS[] = {"blow",  "dust",      "pressure",   "burn",          "explosion",
                                           "smoke", "air_trail", "water_wave", "water_bubbles", "airplane/hellcat"};

}  // namespace

// Missing object or weapon files are only logged; the result comes from the ground catalogue
// alone. That read takes the world scale, so setScreen has to run first.
bool SkyfrayEngine::readModels() {
    ModelFileReader reader(*this, m_catalog);
    const bool objectFile = reader.readObjectFile("obj/objs.xml");
    if (!reader.readWeaponFile("obj/weapon.xml")) {
        QLog::problem("obj/weapon.xml", "weapons", "file missing (every machine flies unarmed)");
    } else if (!reader.weaponsRead()) {
        QLog::problem("obj/weapon.xml", "weapons", "no weapon model in the file (every machine flies unarmed)");
    }
    reader.checkReferences("obj/objs.xml");
    if (!objectFile) QLog::problem("obj/objs.xml", "objects", "file missing (no models)");
    // Without the object file every id below would be reported too, burying the one message that
    // matters.
    if (objectFile) {
        for (const char* id : REQUIRED_MODELS) {
            if (!m_catalog.find(id)) {
                QLog::problem("obj/objs.xml", std::string("object \"") + id + "\"",
                              "not defined, but the game asks for it; its effect is left out");
            }
        }
    }
    return m_groundCatalogue.read(*this, m_scale);
}

void SkyfrayEngine::appendObj(Obj* obj) { m_objects.append(obj); }

void SkyfrayEngine::removeObj(Obj* obj) {
    // The objectives are told while the object is still in the list and its children can still be
    // walked.
    onObjDestroy(obj, true);
    m_objects.remove(obj);
}

void SkyfrayEngine::onObjDestroy(Obj* obj, bool destroyChildren) {
    if (m_objectives.isProtectTarget(obj) && !isMissionOver()) {
        if (targetFailed(obj)) showMessage("Protected target destroyed!", true);
        if (stars() == 0) setFailed("");
    }
    if (m_objectives.isDestroyTarget(obj)) {
        // The star count is compared across the removal, so the note appears only when this loss
        // completes a star, say from 1 to 2, and not for every target of a group.
        int before = completedStars();
        removeMissionTarget(obj);
        if (completedStars() > before) showMessage("Enemy target destroyed!", true);
    } else {
        removeMissionTarget(obj);
    }
    if (!destroyChildren) return;
    for (size_t i = 0; i < obj->m_children.size(); ++i) {
        HitObj* child = obj->m_children[i]->asHitObj();
        // A child already dead is passed over together with its own children, so its loss is not
        // reported again from here.
        if (!child || child->isDead()) continue;
        child->setHitpoints(0);
        onObjDestroy(child, true);
    }
}

void SkyfrayEngine::stepObjects() {
    m_objects.walk([this](Obj& obj) {
        // A finished object is reported through removeObj; the else keeps it from being reported a
        // second time in the same tick. A dead object that stays in the list is reported again on
        // each tick.
        if (obj.onTick(*this)) {
            removeObj(&obj);
        } else if (obj.isDead()) {
            onObjDestroy(&obj, true);
        }
    });
    m_objects.joinWaiting();
}

void SkyfrayEngine::reserveHitLists(size_t perBlock) {
    GroundBlockStrip& strip = m_terrain.groundBlocks();
    for (int i = 0; i < strip.blockCount(); ++i) strip.blockAt(i)->hitObjs.reserve(perBlock);
}

// Returns the first match in search order, not the nearest one, or null. Candidates come from the
// hit lists of the ground blocks, so an object in none of them cannot be found.
Obj* SkyfrayEngine::findHitObj(Obj* obj) {
    GroundBlockStrip& strip = m_terrain.groundBlocks();
    const int count = strip.blockCount();
    if (count == 0) return nullptr;
    const PointF3 p = obj->pos();
    const Model* own = obj->model();
    const float reach = 0.3f * m_screenWidth;
    const int first = strip.blockIndexAtPos(static_cast<int>(p.x));
    // Widen alternately to the left and the right; the first block on either
    // side that is off the terrain or out of reach ends the search.
    for (int k = 0;; k = k >= 0 ? -k - 1 : -k) {
        const int index = first + k;
        if (index < 0 || index >= count) return nullptr;
        GroundBlock* block = strip.blockAt(index);
        if (std::fabs(block->x() + block->width() * 0.5f - p.x) >= reach) return nullptr;
        for (HitObj* candidate : block->hitObjs) {
            if (candidate == obj) continue;
            const PointF3 t = candidate->pos();
            const Model* other = candidate->model();
            // The cheap box test first; canHit has no side effects.
            if (std::fabs(p.x - t.x) < own->hitWidth + other->hitWidth &&
                std::fabs(p.y - t.y) < own->hitHeight + other->hitHeight && std::fabs(p.z - t.z) < 5 &&
                obj->canHit(false, candidate)) {
                return candidate;
            }
        }
    }
}

// Gives 1 for a clear line and 0 for a blocked one, sampling the ground every 40 units of x. From
// 0 to 100, n is 2.5 and the samples fall at 0, 40 and 80; the end point itself is not tested. A
// vertical line counts as clear, which also avoids dividing by zero. Ground with a smaller y than
// the line blocks it, as y grows downwards.
float SkyfrayEngine::visibility(float x1, float y1, float x2, float y2) {
    const float n = std::fabs(x2 - x1) / 40;
    if (n <= 0) return 1;
    const float dx = (x2 - x1) / n, dy = (y2 - y1) / n;
    float x = x1, y = y1;
    for (int e = 0; e < n; ++e) {
        if (groundHeight(x) < y) return 0;
        x += dx;
        y += dy;
    }
    return 1;
}

// Unsigned arithmetic makes the overflow wrap at 32 bits, and the wide return type keeps the
// result non-negative. The same seed repeats the same sequence: seed 0 gives 49478943 first.
int64_t SkyfrayEngine::pseudoRandom() {
    uint32_t seed = static_cast<uint32_t>(m_pseudoRandomSeed) * 22734785u + 49478943u;
    m_pseudoRandomSeed = static_cast<int32_t>(seed);
    return static_cast<int64_t>(seed);
}
