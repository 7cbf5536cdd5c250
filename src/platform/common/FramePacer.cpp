#include "platform/common/FramePacer.h"

namespace platform {

FramePacer::FramePacer(uint64_t frequency, int rate) : m_period(rate > 0 ? frequency / uint64_t(rate) : 0) {}

uint64_t FramePacer::waitBeforeNextFrame(uint64_t now) {
    if (m_period == 0) return 0;
    if (m_next == 0 || m_next + 2 * m_period < now || m_next > now + m_period) {
        // The first frame, one that fell far behind, or a clock that went
        // back: the grid starts again, and the next frame may start at once.
        m_next = now;
        return 0;
    }
    m_next += m_period;
    return m_next > now ? m_next - now : 0;
}

}  // namespace platform
