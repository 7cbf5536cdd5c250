#pragma once

#include <vector>

#include "platform/host.h"

namespace platform {

// How many device pixels the canvas's drawing buffer takes per CSS pixel. A
// phone's screen of 3 device pixels to the CSS pixel (2532x1170 for a
// 844x390 page) would have a weak phone's GPU fill three million pixels a
// frame for a picture the eye cannot tell from one at 2; so phones draw at
// most MOST_ON_A_PHONE, and when frames keep coming late the scale drops a
// step (to no less than one device pixel per CSS pixel, or the device's own
// ratio where that is smaller). It never climbs back during a run: a
// picture that sharpens and blurs by turns is worse than a steady one.
//
// That is the Balanced picture, the player's default. Sharp draws every
// device pixel and never drops; Fast draws one device pixel per CSS pixel.
class RenderScale {
public:
    static constexpr double MOST_ON_A_PHONE = 2.0;
    // A frame this much later than the one before (ms) is late: under 45 a second.
    static constexpr double LATE_FRAME_MS = 1000.0 / 45;
    // Of the last WINDOW frames, this many late ones lower the scale: half
    // of two seconds' frames, so that a phone held under 45 frames a second
    // drops within about three seconds, and a stray hiccup never does.
    static constexpr int WINDOW = 120;
    static constexpr int LATE_IN_WINDOW = 60;
    static constexpr double STEP = 0.75;

    RenderScale(double devicePixelRatio, bool phone);

    // The ratio the game lays itself out for, as it starts.
    double layoutRatio() const { return m_layout; }
    // The drawing buffer's ratio now, for the device's ratio now (a desktop
    // window moved to another screen changes it).
    double canvasRatio(double devicePixelRatio) const;
    // One frame's interval while the game runs; true when the scale dropped.
    bool frame(double intervalMs);
    // The player's choice: the drawing buffer follows it from the next
    // frame, and a Balanced picture starts again from its top.
    void setDetail(RenderDetail detail);
    RenderDetail detail() const { return m_detail; }
    double dropped() const { return m_drop; }

private:
    void startWindow();

    bool m_phone;
    double m_layout;
    RenderDetail m_detail = RenderDetail::Balanced;
    double m_drop = 1;
    std::vector<bool> m_late;
    int m_next = 0, m_seen = 0, m_lateCount = 0;
};

}  // namespace platform
