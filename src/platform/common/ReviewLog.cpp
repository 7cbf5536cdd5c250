/*
 * Counts each review launch and marks it done at once; the log line is skipped when no sink was
 * given.
 */
#include "platform/common/ReviewLog.h"

namespace platform {

void ReviewLog::launchReviewFlow() {
    ++m_launches;
    m_launch = Progress::Done;
    if (m_log)
        m_log("review: the game asks for a rating here (request " + std::to_string(m_launches) +
              "; the desktop has no store to show it)");
}

}  // namespace platform
