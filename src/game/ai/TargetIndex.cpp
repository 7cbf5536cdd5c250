#include "game/ai/TargetIndex.h"

#include <algorithm>
#include <cmath>

#include "game/ai/Enemy.h"
#include "game/models/Model.h"
#include "game/objects/ShooterObj.h"

int TargetIndex::sideSlot(int sideType) { return sideType == Model::ModelTypeEnemy ? 1 : 0; }

void TargetIndex::rebuild(const std::vector<Enemy*>& enemies, const std::vector<Obj*>& hideObjs) {
    for (auto& side : m_lists)
        for (auto& list : side) list.clear();
    for (size_t i = 0; i < enemies.size(); ++i) {
        ShooterObj* o = enemies[i]->obj();
        const Entry entry{o->pos().x, i, enemies[i]};
        const bool air = o->isAirplane();
        if (o->model()->type(Model::ModelTypeFriend)) m_lists[0][air].push_back(entry);
        if (o->model()->type(Model::ModelTypeEnemy)) m_lists[1][air].push_back(entry);
    }
    auto byX = [](const auto& a, const auto& b) { return a.x < b.x; };
    for (auto& side : m_lists)
        for (auto& list : side) std::sort(list.begin(), list.end(), byX);
    m_covers.clear();
    m_coverReach = 0;
    for (Obj* o : hideObjs) {
        if (!o->model()->type(Model::ModelTypeHide)) continue;
        m_covers.push_back({o->pos().x, o});
        m_coverReach = std::max(m_coverReach, std::fabs(o->scaleX() * 0.5f * float(o->model()->width())));
    }
    std::sort(m_covers.begin(), m_covers.end(), byX);
    m_size = enemies.size();
    m_built = true;
}

void TargetIndex::clear() { m_built = false; }

const std::vector<TargetIndex::Entry>& TargetIndex::list(int sideType, bool air) const {
    return m_lists[sideSlot(sideType)][air];
}

float TargetIndex::visibility(const PointF3& p) const {
    // A hair of slack for rounding: the exact test is made on each cover.
    const float reach = m_coverReach * 1.0001f + 0.01f;
    auto first = std::lower_bound(m_covers.begin(), m_covers.end(), p.x - reach,
                                  [](const Cover& c, float x) { return c.x < x; });
    float visible = 1;
    for (auto it = first; it != m_covers.end() && it->x <= p.x + reach; ++it) {
        if (Enemy::hidesPosition(it->obj, p)) visible *= 0.5f;
    }
    return visible;
}
