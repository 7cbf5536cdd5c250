/*
 * Runs the store's review flow as a coroutine that polls the platform's service one step at a
 * time: request() hands the routine to the shell, and step() returns true for as long as it needs
 * another call.
 */
#include "game/services/AppReviewPlugin.h"

#include "framework/core/QContext.h"
#include "framework/shell/MainScript.h"

AppReviewPlugin::~AppReviewPlugin() {
    // Cleared only while it still points here, so an implementation registered later stays in
    // place.
    if (QAppReview::Impl == this) QAppReview::Impl = nullptr;
}

bool AppReviewPlugin::request() {
    QContext& context = QContext::instance();
    auto routine = std::make_shared<ReviewRoutine>(context.platform().review);
    if (context.mono) {
        context.mono->startCoroutine(routine);
    } else {
        routine->step(0);  // no shell to step it: only its first step runs
    }
    return true;
}

bool AppReviewPlugin::ReviewRoutine::step(float) {
    using Progress = platform::ReviewService::Progress;
    if (!m_service) return false;
    switch (m_stage) {
        case Stage::Start:
            m_service->requestReviewFlow();
            m_stage = Stage::Requesting;
            // Falls through so that a flow that is ready at once is launched within this same
            // step.
            [[fallthrough]];
        case Stage::Requesting: {
            const Progress progress = m_service->reviewFlowProgress();
            if (progress == Progress::Pending) return true;
            if (progress == Progress::Failed) return false;
            m_service->launchReviewFlow();
            m_stage = Stage::Launching;
            return true;
        }
        case Stage::Launching:
            return m_service->launchProgress() == Progress::Pending;
    }
    return false;
}
