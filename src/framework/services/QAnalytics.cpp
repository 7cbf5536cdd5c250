/*
 * Looks the analytics service up on each call, so a newly attached platform takes effect at once.
 */
#include "framework/services/QAnalytics.h"

#include "framework/core/QContext.h"

void QAnalytics::logEvent(std::string_view name, const Values& values) {
    if (platform::Analytics* analytics = QContext::instance().platform().analytics) analytics->logEvent(name, values);
}
