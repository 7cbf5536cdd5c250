/*
 * Moves objects between the waiting queue, the depth-sorted live list and the carried list, asking
 * Rules for depth, hiding and hit-list handling. An appended object turns live in joinWaiting()
 * and leaves the live list through remove() or carry(). While walk() runs, a departure only nulls
 * its slot, so the walk's index stays valid until closeGaps().
 */
#include "game/sim/ObjectList.h"

#include <algorithm>
#include <unordered_set>

ObjectList::ObjectList(Rules& rules) : m_rules(rules) {
    m_waiting.reserve(100);
    m_carried.reserve(16);
}

// Equal depths send the search to the right. With live depths 1, 2, 2, 3 and a new 2, mid 1 moves
// lo to 2, mid 2 moves it to 3, and mid 3 ends the loop, giving index 3. Probed slots are
// dereferenced, so the list must hold no nulls here.
size_t ObjectList::insertionIndex(float depth) {
    if (m_live.empty()) return 0;
    // Binary search that lands after every object of equal depth.
    int lo = 0, hi = static_cast<int>(m_live.size()) - 1;
    for (;;) {
        int mid = (lo + hi) / 2;
        if (depth < m_rules.depth(*m_live[mid])) {
            if (lo >= mid) break;
            hi = mid - 1;
        } else {
            lo = mid + 1;
            if (mid >= hi) break;
        }
    }
    return static_cast<size_t>(lo);
}

void ObjectList::insertLive(Obj* obj) {
    m_live.insert(m_live.begin() + static_cast<std::ptrdiff_t>(insertionIndex(m_rules.depth(*obj))), obj);
}

void ObjectList::joinWaiting() {
    // A world emptied by a mission load starts its hiding objects afresh.
    if (m_live.empty()) m_hiding.clear();
    for (Obj* obj : m_waiting) {
        if (m_rules.hides(*obj)) m_hiding.push_back(obj);
        insertLive(obj);
        m_rules.enterHitList(*obj);
    }
    m_waiting.clear();
}

std::vector<Obj*> ObjectList::takeWaiting() {
    std::vector<Obj*> taken;
    taken.swap(m_waiting);
    // The swap left the queue without storage; reserving again spares the next appends the
    // regrowth.
    m_waiting.reserve(taken.capacity());
    return taken;
}

void ObjectList::eraseFromLive(Obj* obj) {
    // An object that leaves during its own step sits at the walk's index, so no search is needed.
    if (m_walking && m_walkIndex < m_live.size() && m_live[m_walkIndex] == obj) {
        m_live[m_walkIndex] = nullptr;
        return;
    }
    auto found = std::find(m_live.begin(), m_live.end(), obj);
    if (found == m_live.end()) return;
    if (m_walking) {
        *found = nullptr;
    } else {
        m_live.erase(found);
    }
}

void ObjectList::closeGaps() { m_live.erase(std::remove(m_live.begin(), m_live.end(), nullptr), m_live.end()); }

void ObjectList::remove(Obj* obj) {
    m_rules.leaveHitList(*obj);
    if (m_rules.hides(*obj)) m_hiding.erase(std::remove(m_hiding.begin(), m_hiding.end(), obj), m_hiding.end());
    m_rules.release(*obj);
    eraseFromLive(obj);
}

void ObjectList::carry(Obj* obj) {
    m_rules.leaveHitList(*obj);
    eraseFromLive(obj);
    m_carried.push_back(obj);
}

void ObjectList::restack(Obj* obj) {
    auto found = std::find(m_live.begin(), m_live.end(), obj);
    if (found == m_live.end()) return;
    m_live.erase(found);
    insertLive(obj);
}

void ObjectList::returnAllToPools() {
    std::unordered_set<Obj*> returned;
    returned.reserve(m_live.size() + m_waiting.size() + m_carried.size());
    for (const std::vector<Obj*>* list : {&m_live, &m_waiting, &m_carried}) {
        for (Obj* obj : *list) {
            // Skips null slots and objects already met in an earlier list, so that no pool
            // receives one twice.
            if (!obj || !returned.insert(obj).second) continue;
            m_rules.forgetHitList(*obj);
            m_rules.release(*obj);
        }
    }
    m_live.clear();
    m_waiting.clear();
    m_carried.clear();
    m_hiding.clear();
}
