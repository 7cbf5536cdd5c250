/*
 * Files hittable objects under the ground block at their position and keeps in each filed object a
 * pointer to that block's hit list. Leaving follows the pointer instead of looking the position up
 * again, so an object that has moved since is still taken from the list it entered.
 */
#include "game/world/WorldObjectRules.h"

#include <algorithm>

#include "game/models/Model.h"
#include "game/objects/HitObj.h"
#include "game/terrain/Terrain.h"

float WorldObjectRules::depth(Obj& obj) { return obj.pos().z; }

bool WorldObjectRules::hides(Obj& obj) { return obj.model()->type(Model::ModelTypeHide); }

void WorldObjectRules::enterHitList(Obj& obj) {
    HitObj* hit = obj.asHitObj();
    // A mounted part without hitpoints of its own is no target: shots and
    // blasts meet its carrier's hit box instead.
    if (!hit || (hit->parent() && !hit->model()->canHit())) return;
    GroundBlock* block = m_terrain.groundBlocks().blockAtPos(static_cast<int>(obj.pos().x));
    if (block) {
        block->hitObjs.push_back(hit);
        hit->hitBlock = &block->hitObjs;
    } else {
        hit->hitBlock = nullptr;
    }
}

void WorldObjectRules::leaveHitList(Obj& obj) {
    HitObj* hit = obj.asHitObj();
    if (!hit || !hit->hitBlock) return;
    auto& list = *hit->hitBlock;
    list.erase(std::remove(list.begin(), list.end(), hit), list.end());
    hit->hitBlock = nullptr;
}

void WorldObjectRules::forgetHitList(Obj& obj) {
    // Drops only the pointer; the list itself is not touched and keeps its entry.
    if (HitObj* hit = obj.asHitObj()) hit->hitBlock = nullptr;
}

void WorldObjectRules::release(Obj& obj) { obj.release(); }
