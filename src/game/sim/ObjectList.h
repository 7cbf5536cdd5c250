#pragma once

#include <cstddef>
#include <vector>

class Obj;

// The world's objects: the live ones in drawing order (ascending depth), the
// ones waiting to join at the end of the tick, the live ones that may hide
// what is behind them, and the passengers taken out of the live list without
// ending. Objects join and leave only here, so no list forgets one.
//
// What an object is belongs to the game above; the list asks it through
// Rules: an object's depth, whether it hides, and its place in the hit list
// of the ground block under it.
class ObjectList {
public:
    class Rules {
    public:
        virtual ~Rules() = default;
        virtual float depth(Obj& obj) = 0;
        virtual bool hides(Obj& obj) = 0;
        // obj has joined: a hittable one enters the hit list under it.
        virtual void enterHitList(Obj& obj) = 0;
        virtual void leaveHitList(Obj& obj) = 0;
        // The hit lists are gone with the terrain: obj's next life starts
        // outside any, as a new object does.
        virtual void forgetHitList(Obj& obj) = 0;
        // Back to the object's pool.
        virtual void release(Obj& obj) = 0;
    };

    explicit ObjectList(Rules& rules);

    const std::vector<Obj*>& live() const { return m_live; }
    const std::vector<Obj*>& waiting() const { return m_waiting; }
    const std::vector<Obj*>& hiding() const { return m_hiding; }

    // Queues obj; it joins the live list at joinWaiting.
    void append(Obj* obj) { m_waiting.push_back(obj); }
    // Moves the waiting objects into the live list at their depth, after
    // every object of equal depth.
    void joinWaiting();
    // The queue, emptied without joining: the caller decides what becomes
    // of its objects.
    std::vector<Obj*> takeWaiting();
    // obj leaves every list and goes back to its pool.
    void remove(Obj* obj);
    // Takes obj out of the live list and out of its hit list without ending
    // it (a passenger): it is still the mission's, and goes back to its pool
    // with the rest.
    void carry(Obj* obj);
    // An object whose depth has changed takes its place in the drawing
    // order again.
    void restack(Obj* obj);
    // Hands every object back to its pool, each once, in the order the lists
    // hold them (so that the next mission takes the same objects from the
    // pools on every run), and empties the lists.
    void returnAllToPools();

    // Calls step(obj) for every live object in drawing order. A removal
    // during the walk leaves a null that is closed once the walk ends, so
    // the walk never skips or repeats an object; nothing else reads the
    // live list during the walk.
    template <class Step>
    void walk(Step&& step) {
        m_walking = true;
        for (m_walkIndex = 0; m_walkIndex < m_live.size(); ++m_walkIndex) {
            if (Obj* obj = m_live[m_walkIndex]) step(*obj);
        }
        m_walking = false;
        closeGaps();
    }

private:
    size_t insertionIndex(float depth);
    void insertLive(Obj* obj);
    void eraseFromLive(Obj* obj);
    void closeGaps();

    Rules& m_rules;
    std::vector<Obj*> m_live;
    std::vector<Obj*> m_waiting;
    // The live objects whose model hides, in the order they joined.
    std::vector<Obj*> m_hiding;
    // Taken out of the live list without ending (passengers).
    std::vector<Obj*> m_carried;
    bool m_walking = false;
    size_t m_walkIndex = 0;
};
