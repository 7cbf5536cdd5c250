/*
 * Holds the process's single context and swaps the platform services beneath it. Attaching resets
 * the cached screen size, which is read from the host again on the next request.
 */
#include "framework/core/QContext.h"

#include "framework/core/QDeviceInfo.h"

QContext& QContext::instance() {
    static QContext context;
    return context;
}

void QContext::attach(const platform::Platform& services) {
    // The session number moves on before the callbacks run, and they run while the old services
    // are still in place.
    ++m_audioSession;
    for (const auto& forget : m_onAttach) forget();
    m_platform = services;
    ++m_attachments;
    initSize = true;
    displaySize = QSize();
}

std::optional<std::string> QContext::getConfiguration(const std::string& id) const {
    auto found = resources.find(id);
    if (found == resources.end()) return std::nullopt;
    return found->second;
}

QSize QContext::size() {
    if (initSize && m_platform.host) {
        displaySize = QSize(m_platform.host->screenWidth(), m_platform.host->screenHeight());
        initSize = false;
    }
    return displaySize;
}

QDeviceInfo QContext::getDeviceInfo() const { return QDeviceInfo(*this); }

std::string QContext::version() const { return m_platform.host ? m_platform.host->version() : std::string(); }
