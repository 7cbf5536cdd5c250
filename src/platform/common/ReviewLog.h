#pragma once

#include <functional>
#include <string>

#include "platform/host.h"

namespace platform {

// The desktop has no app store: a review request is written to the log and
// counted, and nothing is ever shown.
class ReviewLog : public ReviewService {
public:
    using LogSink = std::function<void(const std::string&)>;

    explicit ReviewLog(LogSink log) : m_log(std::move(log)) {}

    void requestReviewFlow() override { m_flow = Progress::Done; }
    Progress reviewFlowProgress() const override { return m_flow; }
    void launchReviewFlow() override;
    Progress launchProgress() const override { return m_launch; }

    int launches() const { return m_launches; }

private:
    LogSink m_log;
    Progress m_flow = Progress::Pending;
    Progress m_launch = Progress::Pending;
    int m_launches = 0;
};

}  // namespace platform
