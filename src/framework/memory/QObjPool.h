#pragma once

#include <functional>
#include <memory>
#include <vector>

// A pool of objects of one type. The pool owns every object it ever made for
// the whole run; callers borrow them with get() and hand them back with put().
// Nothing is reset on the way: whoever takes an object re-initialises it.
template <class T>
class QObjPool {
public:
    using Creator = std::function<std::unique_ptr<T>()>;

    explicit QObjPool(Creator creator) : m_creator(std::move(creator)) {}
    QObjPool(const QObjPool&) = delete;
    QObjPool& operator=(const QObjPool&) = delete;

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

    size_t createdCount() const { return m_owned.size(); }
    size_t freeCount() const { return m_free.size(); }

private:
    Creator m_creator;
    std::vector<std::unique_ptr<T>> m_owned;
    std::vector<T*> m_free;
};
