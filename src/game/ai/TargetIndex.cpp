/*
 * Keeps machines and hiding objects in lists sorted by x, so that a search can look at a narrow
 * strip instead of the whole world. A rebuild compares the controllers with the keys from the time
 * before; if nothing changed it updates the positions in place and repairs the order, otherwise it
 * fills the lists anew. Covers are collected from scratch on both paths. Visibility queries read
 * those covers, so their answers hold for the last rebuild.
 */
#include "game/ai/TargetIndex.h"

#include <algorithm>
#include <cmath>

#include "game/ai/Enemy.h"
#include "game/models/Model.h"
#include "game/objects/ShooterObj.h"

int TargetIndex::sideSlot(int sideType) { return sideType == Model::ModelTypeEnemy ? 1 : 0; }

namespace {

auto byX = [](const auto& a, const auto& b) { return a.x < b.x; };

// Sorts a list that was sorted at the last step: an insertion sort, about one
// comparison an entry when few machines passed one another. A list shuffled
// more than that (more shifts than a few per entry) is sorted from scratch.
template <class T>
void resort(std::vector<T>& list) {
    // With 100 entries the limit is 416 shifts, where a reversed list would need 4950. Up to 11
    // entries can't exceed it: 11 reversed entries take 55 shifts against a limit of 60.
    const size_t shiftLimit = 4 * list.size() + 16;
    size_t shifts = 0;
    for (size_t i = 1; i < list.size(); ++i) {
        const T item = list[i];
        size_t j = i;
        for (; j > 0 && byX(item, list[j - 1]); --j) {
            list[j] = list[j - 1];
            // Leaving here skips --j, so the item overwrites the copy just made at j, while list[j
            // - 1] still holds that entry.
            if (++shifts > shiftLimit) break;
        }
        list[j] = item;  // fills the hole, so that no entry is lost
        if (shifts > shiftLimit) {
            std::sort(list.begin(), list.end(), byX);
            return;
        }
    }
}

}  // namespace

void TargetIndex::rebuild(const std::vector<Enemy*>& enemies, const std::vector<Obj*>& hideObjs) {
    if (sameControllers(enemies))
        refresh();
    else
        sortIn(enemies);
    collectCovers(hideObjs);
    m_size = enemies.size();
    m_built = true;
}

bool TargetIndex::sameControllers(const std::vector<Enemy*>& enemies) {
    // Compared before the resize, which makes the sizes equal. The loop runs on after a
    // difference, because the keys must describe this step's controllers at the next rebuild.
    bool same = enemies.size() == m_keys.size();
    m_keys.resize(enemies.size());
    for (size_t i = 0; i < enemies.size(); ++i) {
        const ShooterObj* o = enemies[i]->obj();
        const Key key{enemies[i], o, o->model()};
        same = same && m_keys[i] == key;
        m_keys[i] = key;
    }
    return same;
}

void TargetIndex::sortIn(const std::vector<Enemy*>& enemies) {
    for (auto& side : m_lists)
        for (auto& list : side) list.clear();
    for (size_t i = 0; i < enemies.size(); ++i) {
        ShooterObj* o = enemies[i]->obj();
        const Entry entry{o->pos().x, i, enemies[i]};
        const bool air = o->isAirplane();
        // Two separate tests: a model with both type bits puts its machine in both sides' lists, a
        // model with neither in no list.
        if (o->model()->type(Model::ModelTypeFriend)) m_lists[0][air].push_back(entry);
        if (o->model()->type(Model::ModelTypeEnemy)) m_lists[1][air].push_back(entry);
    }
    for (auto& side : m_lists)
        for (auto& list : side) std::sort(list.begin(), list.end(), byX);
}

void TargetIndex::refresh() {
    for (auto& side : m_lists) {
        for (auto& list : side) {
            for (Entry& entry : list) {
                entry.x = entry.enemy->obj()->pos().x;
                // Machine and covers may have moved since the value was worked out, so it has to
                // be asked for again.
                entry.visibility = -1;
            }
            resort(list);
        }
    }
}

void TargetIndex::collectCovers(const std::vector<Obj*>& hideObjs) {
    m_covers.clear();
    m_coverReach = 0;
    for (Obj* o : hideObjs) {
        if (!o->model()->type(Model::ModelTypeHide)) continue;
        m_covers.push_back({o->pos().x, o});
        // The scale may be negative, hence fabs: width 200 at scale -0.5 reaches 50 to either
        // side. The widest cover sets the reach for the whole list.
        m_coverReach = std::max(m_coverReach, std::fabs(o->scaleX() * 0.5f * float(o->model()->width())));
    }
    std::sort(m_covers.begin(), m_covers.end(), byX);
}

// Lists and keys stay, so a later rebuild with the same controllers can still take the refresh
// path.
void TargetIndex::clear() { m_built = false; }

const std::vector<TargetIndex::Entry>& TargetIndex::list(int sideType, bool air) const {
    return m_lists[sideSlot(sideType)][air];
}

float TargetIndex::visibility(const PointF3& p) const {
    // A hair of slack for rounding: the exact test is made on each cover.
    const float reach = m_coverReach * 1.0001f + 0.01f;
    // The binary search relies on the covers being sorted by x. Two covers over p give 0.25.
    auto first = std::lower_bound(m_covers.begin(), m_covers.end(), p.x - reach,
                                  [](const Cover& c, float x) { return c.x < x; });
    float visible = 1;
    for (auto it = first; it != m_covers.end() && it->x <= p.x + reach; ++it) {
        if (Enemy::hidesPosition(it->obj, p)) visible *= 0.5f;
    }
    return visible;
}
