#pragma once

#include "framework/core/QRoutine.h"
#include "framework/services/Plugin.h"
#include "framework/services/QAppReview.h"

namespace platform {
class ReviewService;
}

// The store's review prompt as a service plugin of the shell: registered as
// the review implementation when the shell starts, it runs the store's
// request-then-launch flow over the following frames.
class AppReviewPlugin : public Plugin, public QAppReview::IAppReview {
public:
    ~AppReviewPlugin() override;

    void Initialize() override { QAppReview::Impl = this; }
    void activate() override {}
    void deactivate() override {}

    // Starts the review routine and returns true at once.
    bool request() override;

    // Asks the service for a review flow, waits for it, launches it when it
    // came, waits for that, and ends. A failure ends it without a word.
    class ReviewRoutine : public QRoutine {
    public:
        explicit ReviewRoutine(platform::ReviewService* service) : m_service(service) {}
        bool step(float frameSeconds) override;

    private:
        enum class Stage { Start, Requesting, Launching };
        platform::ReviewService* m_service;
        Stage m_stage = Stage::Start;
    };
};
