/*
 * Answers questions about the ground at a position or block index by asking the world for its
 * blocks. Lookups by position give null when no block is found, and the surface helpers accept
 * that null, so their results can be chained without checks. Lookups by index have no such
 * fallback.
 */
#include "game/objects/TerrainAccess.h"

#include "game/models/Model.h"
#include "game/sim/World.h"
#include "game/terrain/GroundBlock.h"
#include "game/terrain/GroundBlockStrip.h"
#include "game/terrain/GroundPixmap.h"
#include "game/terrain/GroundSurface.h"

namespace terrain {

const GroundSurface* surfaceUnder(World& world, int x) {
    GroundBlock* block = world.groundBlock(x);
    return block && block->pixmap() ? &block->pixmap()->surface() : nullptr;
}

float traction(const GroundSurface* surface) { return surface ? surface->traction : 1.0f; }
float elasticity(const GroundSurface* surface) { return surface ? surface->elasticity : 0.9f; }
// The model found by name is returned but not stored in the surface, so an unloaded reference is
// looked up again on each call.
static Model* loaded(World& world, Model* model) {
    if (!model || model->isLoaded()) return model;
    return world.model(model->name);
}

Model* hitModel(World& world, const GroundSurface* surface) {
    return surface ? loaded(world, surface->hitModel) : nullptr;
}

Model* hitFragment(World& world, const GroundSurface* surface) {
    return surface ? loaded(world, surface->hitFragment) : nullptr;
}

// Points at the block's own list, not a copy: what a caller adds or removes changes the block.
std::vector<HitObj*>* hitListUnder(World& world, int x) {
    GroundBlock* block = world.groundBlock(x);
    return block ? &block->hitObjs : nullptr;
}

int blockCount(World& world) {
    GroundBlockStrip* strip = world.groundBlocks();
    return strip ? strip->blockCount() : 0;
}

// Needs a block strip: check that blockCount() is above 0 before using this or the index functions
// below.
int blockIndexAtPos(World& world, int x) { return world.groundBlocks()->blockIndexAtPos(x); }

std::vector<HitObj*>& hitListOfBlock(World& world, int index) { return world.groundBlocks()->blockAt(index)->hitObjs; }

float blockCentreX(World& world, int index) {
    // x() is the left edge: a block at 100 with width 25 has its centre at 112.5.
    GroundBlock* block = world.groundBlocks()->blockAt(index);
    return block->x() + block->width() * 0.5f;
}

float blockWidth(World& world, int index) { return static_cast<float>(world.groundBlocks()->blockAt(index)->width()); }

}  // namespace terrain
