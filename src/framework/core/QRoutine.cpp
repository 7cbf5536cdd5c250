/*
 * Steps routines once a frame and drops those that end.
 */
#include "framework/core/QRoutine.h"

#include <algorithm>

void QRoutines::start(std::shared_ptr<QRoutine> routine, float frameSeconds) {
    if (!routine || routine->cancelled() || !routine->step(frameSeconds)) return;
    m_routines.push_back({std::move(routine), m_frame});
}

void QRoutines::stepAll(float frameSeconds) {
    // By index: a step may start another routine, which is appended.
    for (size_t i = 0; i < m_routines.size(); ++i) {
        // Started in frame 5, a routine is skipped while m_frame is 5 and stepped in 6.
        if (m_routines[i].startFrame >= m_frame) continue;
        // The copied pointer stays usable when a start during the step reallocates m_routines.
        std::shared_ptr<QRoutine> routine = m_routines[i].routine;
        if (routine->cancelled() || !routine->step(frameSeconds)) m_routines[i].routine.reset();
    }
    std::erase_if(m_routines, [](const Running& r) { return !r.routine; });
}
