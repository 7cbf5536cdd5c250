/*
 * Passes reads and writes to the platform's preference store, whose pointer is taken once at
 * construction, so an instance does not follow a later attach. Without a store, reads return the
 * caller's default and writes and removals are dropped.
 */
#include "framework/shell/QSettings.h"

#include "framework/core/QContext.h"

QSettings::QSettings(QContext& context) : m_store(context.platform().preferences) {}

int32_t QSettings::getInt(const std::string& key, int32_t defaultValue) const {
    if (!m_store) return defaultValue;
    // Only an absent value falls back to the default; a stored 0 is returned as it is.
    return m_store->getInt(key).value_or(defaultValue);
}

void QSettings::setInt(const std::string& key, int32_t value) {
    if (m_store) m_store->setInt(key, value);
}

float QSettings::getFloat(const std::string& key, float defaultValue) const {
    if (!m_store) return defaultValue;
    return m_store->getFloat(key).value_or(defaultValue);
}

void QSettings::setFloat(const std::string& key, float value) {
    if (m_store) m_store->setFloat(key, value);
}

std::string QSettings::getString(const std::string& key, const std::string& defaultValue) const {
    if (!m_store) return defaultValue;
    return m_store->getString(key).value_or(defaultValue);
}

void QSettings::setString(const std::string& key, const std::string& value) {
    if (m_store) m_store->setString(key, value);
}

void QSettings::remove(const std::string& key) {
    if (m_store) m_store->remove(key);
}
