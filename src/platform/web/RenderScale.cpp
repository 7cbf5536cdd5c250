/*
 * Works out the canvas's pixel ratio and lowers it when frames run late. `frame` keeps a ring of
 * late marks and shrinks `m_drop`, which `canvasRatio` applies the next time it is asked;
 * `setDetail` resets both.
 */
#include "platform/web/RenderScale.h"

#include <algorithm>

namespace platform {

RenderScale::RenderScale(double devicePixelRatio, bool phone)
    : m_phone(phone),
      m_layout(phone ? std::min(devicePixelRatio, MOST_ON_A_PHONE) : devicePixelRatio),
      m_late(WINDOW, false) {}

double RenderScale::canvasRatio(double devicePixelRatio) const {
    const double least = std::min(devicePixelRatio, 1.0);
    switch (m_detail) {
        case RenderDetail::Sharp:
            return devicePixelRatio;
        case RenderDetail::Fast:
            return least;
        case RenderDetail::Balanced:
            break;
    }
    const double most = m_phone ? std::min(devicePixelRatio, MOST_ON_A_PHONE) : devicePixelRatio;
    // On a phone of ratio 3 the drops give 2, 1.5, 1.125 and then 0.84, which is raised to 1 here.
    return std::max(most * m_drop, least);
}

void RenderScale::setDetail(RenderDetail detail) {
    m_detail = detail;
    m_drop = 1;
    startWindow();
}

void RenderScale::startWindow() {
    std::fill(m_late.begin(), m_late.end(), false);
    m_next = m_seen = m_lateCount = 0;
}

bool RenderScale::frame(double intervalMs) {
    // The player's own choice holds.
    if (m_detail != RenderDetail::Balanced) return false;
    const bool late = intervalMs > LATE_FRAME_MS;
    // The mark about to be overwritten leaves the count as the new one enters, so the count
    // matches the ring without a rescan.
    m_lateCount += (late ? 1 : 0) - (m_late[static_cast<size_t>(m_next)] ? 1 : 0);
    m_late[static_cast<size_t>(m_next)] = late;
    m_next = (m_next + 1) % WINDOW;
    m_seen = std::min(m_seen + 1, WINDOW);
    if (m_seen < WINDOW || m_lateCount < LATE_IN_WINDOW) return false;
    // Already as low as it goes.
    if (m_layout * m_drop <= 1.0) return false;
    m_drop *= STEP;
    // A fresh window: the next step waits for frames at the new scale.
    startWindow();
    return true;
}

}  // namespace platform
