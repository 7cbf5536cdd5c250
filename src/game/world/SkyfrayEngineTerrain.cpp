/*
 * Forwards each question to m_terrain, except the world's height, which follows from the scale
 * alone.
 */
#include "game/world/SkyfrayEngine.h"

// The terrain-facing World operations: all answered by the mission's terrain.

float SkyfrayEngine::groundHeight(float x) { return m_terrain.groundHeight(x); }
float SkyfrayEngine::baseHeight(int x) { return m_terrain.baseHeight(x); }
float SkyfrayEngine::groundAngle(float x, float width) { return m_terrain.groundAngle(x, width); }
float SkyfrayEngine::worldWidth() { return m_terrain.worldWidth(); }
float SkyfrayEngine::worldHeight() { return Terrain::worldHeight(m_scale); }
GroundBlock* SkyfrayEngine::groundBlock(int x) { return m_terrain.groundBlock(x); }
// Points at the terrain's own strip, so changes made through it change the terrain.
GroundBlockStrip* SkyfrayEngine::groundBlocks() { return &m_terrain.groundBlocks(); }
