#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/host.h"
#include "platform/web/StoredValue.h"

namespace platform {

// The browser's preference store: one localStorage item per key, named
// "skyfray." + key, holding the typed value (see StoredValue). Every set
// writes its item at once. An item that cannot be read is logged with its
// name and left where it is; a write the browser refuses (storage full,
// storage off) is logged and the value kept for this run.
class LocalStoragePreferences : public PreferenceStore {
public:
    using LogSink = std::function<void(std::string_view)>;

    static constexpr std::string_view ITEM_PREFIX = "skyfray.";

    explicit LocalStoragePreferences(LogSink log);

    std::optional<int32_t> getInt(const std::string& key) const override;
    std::optional<float> getFloat(const std::string& key) const override;
    std::optional<std::string> getString(const std::string& key) const override;
    void setInt(const std::string& key, int32_t value) override;
    void setFloat(const std::string& key, float value) override;
    void setString(const std::string& key, const std::string& value) override;
    void remove(const std::string& key) override;

private:
    const StoredValue* find(const std::string& key, StoredValue::Type type) const;
    void write(const std::string& key, StoredValue value, const std::string& text);

    LogSink m_log;
    std::map<std::string, StoredValue> m_values;
};

}  // namespace platform
