// The review prompt's bookkeeping: completed missions are counted per
// version of the application, and the store is asked for a rating once per
// version when the count has reached the limit.
#include "framework/core/QContext.h"
#include "framework/services/QAppReview.h"
#include "framework/shell/QSettings.h"
#include "game/app/Skyfray.h"

int Skyfray::reviewCount(const std::string& id, int inc) {
    if (!m_settings) return 0;
    const std::string version = context()->version();
    if (m_settings->getString(KEY_REVIEW_VERSION, "") == version) return 0;
    const std::string key = id + version;
    const int count = m_settings->getInt(key, 0);
    if (inc <= 0) return count;
    m_settings->setInt(key, count + inc);
    return count + inc;
}

void Skyfray::requestReview(const std::string& id, int limit) {
    if (reviewCount(id, 0) >= limit && QAppReview::request())
        m_settings->setString(KEY_REVIEW_VERSION, context()->version());
}
