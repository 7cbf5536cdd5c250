#pragma once

#include <cstddef>
#include <vector>

#include "framework/geometry/PointF3.h"

class Enemy;
class Model;
class Obj;
class ShooterObj;

// The controllers' machines sorted by x, one list per side and kind (air or
// surface), and the hiding objects sorted by x, built once at the start of the
// controllers' step. Nothing moves while the controllers decide (they only set
// speeds and angles), so a search that walks outward from a position in x
// finds exactly what a walk over every controller finds, at the cost of the
// few machines nearby. Controllers added during the step are not sorted in;
// searches look at them one by one.
//
// From one step to the next the machines move a few pixels and seldom pass
// one another: while the controllers are the same, the lists keep their
// order from the step before and are only sorted again where machines
// passed, instead of from scratch.
class TargetIndex {
public:
    struct Entry {
        float x;
        // Position in the world's controller list: among machines at the
        // same distance the one listed first wins, as in a plain walk.
        size_t order;
        Enemy* enemy;
        // How visible the machine is, worked out by the first search that
        // asks (-1 until then).
        mutable float visibility = -1;
    };

    void rebuild(const std::vector<Enemy*>& enemies, const std::vector<Obj*>& hideObjs);
    void clear();
    bool built() const { return m_built; }
    // Controllers in the world's list when the index was built.
    size_t size() const { return m_size; }

    // Machines of one side (`sideType`, a model type bit) and kind, sorted by x.
    const std::vector<Entry>& list(int sideType, bool air) const;
    // 1, halved for every hiding object that covers p.
    float visibility(const PointF3& p) const;

private:
    struct Cover {
        float x;
        Obj* obj;
    };
    // What decides a controller's place in the lists: while every controller
    // has the same machine of the same model as at the last build, each
    // stays in the same lists at the same position in the world's list.
    struct Key {
        const Enemy* enemy;
        const Obj* obj;
        const Model* model;
        bool operator==(const Key&) const = default;
    };
    static int sideSlot(int sideType);
    bool sameControllers(const std::vector<Enemy*>& enemies);
    void sortIn(const std::vector<Enemy*>& enemies);
    void refresh();
    void collectCovers(const std::vector<Obj*>& hideObjs);

    std::vector<Entry> m_lists[2][2];
    std::vector<Key> m_keys;
    std::vector<Cover> m_covers;
    // No hiding object covers a point farther than this from its x.
    float m_coverReach = 0;
    size_t m_size = 0;
    bool m_built = false;
};
