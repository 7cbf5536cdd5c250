#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

// What every pool of the run holds, whatever its type: the objects it made
// and those free again. Checks that a mission gives back what it borrowed
// read the totals.
class QObjPoolBase {
public:
    QObjPoolBase(const QObjPoolBase&) = delete;
    QObjPoolBase& operator=(const QObjPoolBase&) = delete;
    virtual ~QObjPoolBase() {
        std::vector<QObjPoolBase*>& all = registry();
        all.erase(std::remove(all.begin(), all.end(), this), all.end());
    }

    virtual size_t createdCount() const = 0;
    virtual size_t freeCount() const = 0;

    // Over every pool made so far.
    static size_t totalCreated() {
        size_t sum = 0;
        for (const QObjPoolBase* pool : registry()) sum += pool->createdCount();
        return sum;
    }
    static size_t totalFree() {
        size_t sum = 0;
        for (const QObjPoolBase* pool : registry()) sum += pool->freeCount();
        return sum;
    }

protected:
    QObjPoolBase() { registry().push_back(this); }

private:
    // Made by the first pool's constructor, so it outlives every pool.
    static std::vector<QObjPoolBase*>& registry() {
        static std::vector<QObjPoolBase*> all;
        return all;
    }
};

// A pool of objects of one type. The pool owns every object it ever made for
// the whole run; callers borrow them with get() and hand them back with put().
// Nothing is reset on the way: whoever takes an object re-initialises it.
template <class T>
class QObjPool : public QObjPoolBase {
public:
    using Creator = std::function<std::unique_ptr<T>()>;

    explicit QObjPool(Creator creator) : m_creator(std::move(creator)) {}

    // The most recently returned object, or a fresh one when none is free.
    T* get() {
        if (!m_free.empty()) {
            T* obj = m_free.back();
            m_free.pop_back();
            return obj;
        }
        m_owned.push_back(m_creator());
        // Room for every object to come back without the free stack growing
        // in the middle of a tick.
        if (m_free.capacity() < m_owned.size()) m_free.reserve(m_owned.capacity());
        return m_owned.back().get();
    }

    void put(T* obj) { m_free.push_back(obj); }

    size_t createdCount() const override { return m_owned.size(); }
    size_t freeCount() const override { return m_free.size(); }

private:
    Creator m_creator;
    std::vector<std::unique_ptr<T>> m_owned;
    std::vector<T*> m_free;
};
