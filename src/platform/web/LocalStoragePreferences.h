#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/host.h"
#include "platform/web/ItemStorage.h"
#include "platform/web/StorageItemList.h"
#include "platform/web/StoredValue.h"

namespace platform {

// The browser's preference store: one localStorage item per key, named
// "skyfray." + key, holding the typed value (see StoredValue). Every set
// writes its item at once. Items are read one by one, each in a framing no
// value can break (StorageItemList).
//
// An item that does not read (not a typed value, or text the page cannot
// carry over) is logged with its name and left as it is: a set of that key
// lasts for this run and is not written over it. A write the browser
// refuses (storage full, storage off) is logged and the value kept for this
// run.
//
// Another tab of the game writes the same items: what it writes is heard
// (`heard`, from the page's storage events) and taken, except that a
// mission's status never goes backward (MissionProgress): a lower one heard
// is answered by writing the kept one again, and a status is read afresh
// just before it is written.
class LocalStoragePreferences : public PreferenceStore {
public:
    using LogSink = std::function<void(std::string_view)>;

    static constexpr std::string_view ITEM_PREFIX = "skyfray.";

    LocalStoragePreferences(ItemStorage& storage, LogSink log);

    std::optional<int32_t> getInt(const std::string& key) const override;
    std::optional<float> getFloat(const std::string& key) const override;
    std::optional<std::string> getString(const std::string& key) const override;
    void setInt(const std::string& key, int32_t value) override;
    void setFloat(const std::string& key, float value) override;
    void setString(const std::string& key, const std::string& value) override;
    void remove(const std::string& key) override;

    // Items another tab changed, framed as StorageItemList reads them.
    void heard(std::string_view list);

private:
    // The key of an item of this game's, or nothing.
    std::optional<std::string> keyOf(const std::string& name) const;
    // Takes one item as it stands in the storage; false when it did not read.
    bool take(const std::string& key, const StorageItem& item);
    void leaveAlone(const std::string& key, const std::string& problem);
    // The item's stored status when it reads as one, for the merge before a write.
    std::optional<int32_t> storedStatus(const std::string& key);
    const StoredValue* find(const std::string& key, StoredValue::Type type) const;
    void write(const std::string& key, StoredValue value);
    void save(const std::string& key, const std::optional<std::string>& text);

    ItemStorage& m_storage;
    LogSink m_log;
    std::map<std::string, StoredValue> m_values;
    // Keys whose items did not read: never written over while they stay so.
    std::set<std::string> m_leftAlone;
    // The item list broke off: nothing is written this run.
    bool m_readOnly = false;
};

}  // namespace platform
