#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// The page's own frame timer: how long each of the last frames took inside
// the page's frame callback (the game's tick and its drawing calls), and the
// time from one frame to the next, in milliseconds. Read by the page's
// `skyfray.frameStats()` for measurements.
class FrameTimer {
public:
    explicit FrameTimer(size_t capacity = 3600);

    void add(double workMs, double intervalMs);
    void clear();

    // {"count":N,"workMedianMs":..,"workP95Ms":..,"workMaxMs":..,
    //  "intervalMedianMs":..,"intervalP95Ms":..}
    std::string statsJson() const;

    // The value below which the given fraction of the samples lie (nearest
    // rank); 0 for no samples.
    static double percentile(std::vector<double> samples, double fraction);

private:
    size_t m_capacity;
    size_t m_next = 0;
    std::vector<double> m_work, m_interval;
};

}  // namespace platform
