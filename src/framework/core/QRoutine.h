#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// Work that runs over several frames on the main thread (the music fades,
// the review flow): stepped once a frame by the shell, the first step when
// it is started.
class QRoutine {
public:
    virtual ~QRoutine() = default;

    // One step; `frameSeconds` is the duration of the frame it runs in.
    // False when the routine has ended.
    virtual bool step(float frameSeconds) = 0;

    // Ends the routine before its next step.
    void cancel() { m_cancelled = true; }
    bool cancelled() const { return m_cancelled; }

private:
    bool m_cancelled = false;
};

// What starts routines: the shell, reached through the context's `mono`.
class QRoutineStarter {
public:
    virtual ~QRoutineStarter() = default;
    // Runs the first step now, then one step a frame while the routine goes on.
    virtual void startCoroutine(std::shared_ptr<QRoutine> routine) = 0;
};

// The shell's running routines, in the order they were started.
class QRoutines {
public:
    // A new frame begins: what was started before it is due a step in it.
    void beginFrame() { ++m_frame; }
    // Runs the first step now; keeps the routine while it goes on.
    void start(std::shared_ptr<QRoutine> routine, float frameSeconds);
    // The next step of every routine started before this frame began: one
    // started during the frame has had its first step and waits for the next.
    void stepAll(float frameSeconds);
    size_t count() const { return m_routines.size(); }

private:
    struct Running {
        std::shared_ptr<QRoutine> routine;
        uint64_t startFrame;
    };
    std::vector<Running> m_routines;
    uint64_t m_frame = 0;
};
