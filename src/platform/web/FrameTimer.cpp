/*
 * Keeps the latest work and interval samples in two parallel ring buffers and condenses them into
 * medians, 95th percentiles and a maximum as JSON. Both vectors grow together up to the capacity
 * and then share one write position, so the same index in each belongs to the same frame.
 */
#include "platform/web/FrameTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform {

FrameTimer::FrameTimer(size_t capacity) : m_capacity(std::max<size_t>(capacity, 1)) {}

void FrameTimer::add(double workMs, double intervalMs) {
    if (m_work.size() < m_capacity) {
        m_work.push_back(workMs);
        m_interval.push_back(intervalMs);
        return;
    }
    // Once the buffers are full, m_next stands at the oldest sample, which is the one replaced.
    m_work[m_next] = workMs;
    m_interval[m_next] = intervalMs;
    m_next = (m_next + 1) % m_capacity;
}

void FrameTimer::clear() {
    m_work.clear();
    m_interval.clear();
    m_next = 0;
}

double FrameTimer::percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    // Ten samples at 0.95 give rank 10, index 9. The clamp holds fraction 0 at rank 1, so
    // subtracting 1 cannot wrap.
    const double rank = std::ceil(fraction * static_cast<double>(samples.size()));
    const size_t index = static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(samples.size()))) - 1;
    return samples[index];
}

std::string FrameTimer::statsJson() const {
    const double workMax = m_work.empty() ? 0 : *std::max_element(m_work.begin(), m_work.end());
    char text[256];
    std::snprintf(text, sizeof text,
                  "{\"count\":%zu,\"workMedianMs\":%.3f,\"workP95Ms\":%.3f,\"workMaxMs\":%.3f,"
                  "\"intervalMedianMs\":%.3f,\"intervalP95Ms\":%.3f}",
                  m_work.size(), percentile(m_work, 0.5), percentile(m_work, 0.95), workMax,
                  percentile(m_interval, 0.5), percentile(m_interval, 0.95));
    return text;
}

}  // namespace platform
