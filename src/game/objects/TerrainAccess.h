#pragma once

#include <vector>

// The terrain facts that objects use, gathered in one place so that objects
// depend on the terrain classes through this file only.
struct GroundSurface;
class HitObj;
class Model;
class World;

namespace terrain {

// The surface material of the ground block under x (x outside the terrain:
// the block at 0); nullptr when there is no terrain.
const GroundSurface* surfaceUnder(World& world, int x);
float traction(const GroundSurface* surface);    // 1 without a surface
float elasticity(const GroundSurface* surface);  // 0.9 without a surface
// The surface's splash and debris models, with their images: the catalogue
// keeps these references past the dropping of images between missions, so
// they are loaded again on use.
Model* hitModel(World& world, const GroundSurface* surface);
Model* hitFragment(World& world, const GroundSurface* surface);

// Hit lists of the ground blocks: under x, and by block index.
std::vector<HitObj*>* hitListUnder(World& world, int x);
int blockCount(World& world);
int blockIndexAtPos(World& world, int x);
std::vector<HitObj*>& hitListOfBlock(World& world, int index);
float blockCentreX(World& world, int index);
float blockWidth(World& world, int index);

}  // namespace terrain
