#pragma once

#include <cstdint>

namespace platform {

// Keeps frames to the target rate when nothing else does: a display without
// vertical sync (Xvfb, some software GL) returns from the swap at once, and a
// frame drawn sooner than the next one is due is a frame nobody sees. Frames
// are due on a fixed grid of deadlines, so short sleeps do not add up to a
// slower rate; a frame that falls more than one period behind starts the grid
// again from now instead of hurrying to catch up.
class FramePacer {
public:
    // `frequency`: counter ticks per second; `rate`: frames per second.
    FramePacer(uint64_t frequency, int rate);

    // Counter ticks to wait, at `now`, before the next frame may start; moves
    // the grid on by one frame.
    uint64_t waitBeforeNextFrame(uint64_t now);
    uint64_t period() const { return m_period; }

private:
    uint64_t m_period;
    uint64_t m_next = 0;
};

}  // namespace platform
