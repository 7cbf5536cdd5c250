#pragma once

#include <cstdint>
#include <string>

class QContext;
namespace platform {
class PreferenceStore;
}

// Persistent values by key. Holds nothing itself: every call goes straight to
// the preference store, and a read of an absent key returns the default
// without storing it.
class QSettings {
public:
    explicit QSettings(QContext& context);

    int32_t getInt(const std::string& key, int32_t defaultValue) const;
    void setInt(const std::string& key, int32_t value);
    float getFloat(const std::string& key, float defaultValue) const;
    void setFloat(const std::string& key, float value);
    std::string getString(const std::string& key, const std::string& defaultValue) const;
    void setString(const std::string& key, const std::string& value);
    void remove(const std::string& key);

private:
    platform::PreferenceStore* m_store;
};
