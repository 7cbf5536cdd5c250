/*
 * Keeps the game's settings in a map that the getters read, so a get never reaches the page's
 * storage. The constructor fills the map from one framed list; later changes come from the setters
 * through `write` and from another tab through `heard`. Both end in `take`, which brings an item
 * into the map, or `save`, where `m_readOnly` and `m_leftAlone` decide whether the storage may be
 * touched. A set or a removal changes the map before the storage, so a value that cannot be saved
 * still holds for this run.
 */
#include "platform/web/LocalStoragePreferences.h"

#include "platform/common/MissionProgress.h"
#include "platform/web/PrintableText.h"
#include "platform/web/StorageItemList.h"

namespace platform {

LocalStoragePreferences::LocalStoragePreferences(ItemStorage& storage, LogSink log)
    : m_storage(storage), m_log(std::move(log)) {
    const std::optional<std::string> list = m_storage.items(ITEM_PREFIX);
    // With no list the map starts empty but `m_readOnly` stays false: later sets still try the
    // storage and log what the write reports.
    if (!list) return;  // the page has said why
    std::string problem;
    for (const StorageItem& item : readStorageItems(*list, problem)) {
        if (std::optional<std::string> key = keyOf(item.name)) take(*key, item);
    }
    if (!problem.empty()) {
        // Items past the break are unknown, and so is what a write would cover.
        m_readOnly = true;
        m_log("preferences: localStorage: the item list breaks off (" + problem + "); nothing is saved this run");
    }
}

void LocalStoragePreferences::heard(std::string_view list) {
    std::string problem;
    for (const StorageItem& item : readStorageItems(list, problem)) {
        const std::optional<std::string> key = keyOf(item.name);
        if (!key) continue;
        // Only a mission status already held as an Int needs the merge; without one there is
        // nothing to lose, and the item is taken as it stands, a removal included.
        const StoredValue* kept = isMissionStatusKey(*key) ? find(*key, StoredValue::Type::Int) : nullptr;
        if (!kept) {
            take(*key, item);
            continue;
        }
        // A mission's status only moves forward: a lower one (or none) heard
        // is the other tab's stale copy, and the kept one is written again.
        const int32_t ours = kept->intValue;
        std::string unread;
        std::optional<StoredValue> theirs;
        if (item.kind == StorageItem::Kind::Value) theirs = StoredValue::decode(item.text, unread);
        // An item that does not read leaves the kept status in the map, but its key is blocked, so
        // the kept value is not written over it.
        if (item.kind == StorageItem::Kind::Unreadable || (item.kind == StorageItem::Kind::Value && !theirs)) {
            leaveAlone(*key, item.kind == StorageItem::Kind::Unreadable ? item.text : unread);
        } else if (theirs && theirs->type == StoredValue::Type::Int && theirs->intValue >= ours) {
            take(*key, item);
        } else {
            // With 3 kept, a heard 2, a removal or a value of another type lands here and 3 is
            // written back; a heard 3 or 4 is taken above.
            save(*key, kept->text());
        }
    }
    if (!problem.empty()) m_log("preferences: localStorage: another tab's change breaks off (" + problem + ")");
}

std::optional<std::string> LocalStoragePreferences::keyOf(const std::string& name) const {
    // The name must be longer than the prefix, so "skyfray." alone gives no empty key;
    // "skyfray.volume" gives "volume".
    if (name.size() <= ITEM_PREFIX.size() || name.compare(0, ITEM_PREFIX.size(), ITEM_PREFIX) != 0) return std::nullopt;
    return name.substr(ITEM_PREFIX.size());
}

bool LocalStoragePreferences::take(const std::string& key, const StorageItem& item) {
    switch (item.kind) {
        case StorageItem::Kind::Removed:
            m_values.erase(key);
            // An item that is gone holds nothing to protect, so the key may be written again.
            m_leftAlone.erase(key);
            return true;
        case StorageItem::Kind::Unreadable:
            leaveAlone(key, item.text);
            return false;
        case StorageItem::Kind::Value:
            break;
    }
    std::string problem;
    std::optional<StoredValue> value = StoredValue::decode(item.text, problem);
    if (!value) {
        leaveAlone(key, problem);
        return false;
    }
    m_values[key] = std::move(*value);
    // The item reads now, so later sets may write over it again.
    m_leftAlone.erase(key);
    return true;
}

void LocalStoragePreferences::leaveAlone(const std::string& key, const std::string& problem) {
    m_leftAlone.insert(key);
    m_log("preferences: localStorage item \"" + printableText(std::string(ITEM_PREFIX) + key) +
          "\": " + printableText(problem) + "; left alone");
}

std::optional<int32_t> LocalStoragePreferences::storedStatus(const std::string& key) {
    const std::string name = std::string(ITEM_PREFIX) + key;
    // The full item name serves as the prefix here, so the list may also hold longer names that
    // start with it; the exact compare below passes over those.
    const std::optional<std::string> list = m_storage.items(name);
    if (!list) return std::nullopt;
    std::string problem;
    const StorageItem* latest = nullptr;
    const std::vector<StorageItem> items = readStorageItems(*list, problem);
    for (const StorageItem& item : items)
        if (item.name == name) latest = &item;
    // `take` refreshes the map as well, and an item that no longer reads blocks its key here,
    // before `write` reaches `save`.
    if (!latest || !take(key, *latest)) return std::nullopt;
    const StoredValue* value = find(key, StoredValue::Type::Int);
    return value ? std::optional<int32_t>(value->intValue) : std::nullopt;
}

// A value held under another type counts as absent. The pointer goes into the map, so it must not
// be used once that key is erased.
const StoredValue* LocalStoragePreferences::find(const std::string& key, StoredValue::Type type) const {
    auto found = m_values.find(key);
    return found != m_values.end() && found->second.type == type ? &found->second : nullptr;
}

std::optional<int32_t> LocalStoragePreferences::getInt(const std::string& key) const {
    const StoredValue* value = find(key, StoredValue::Type::Int);
    return value ? std::optional<int32_t>(value->intValue) : std::nullopt;
}

std::optional<float> LocalStoragePreferences::getFloat(const std::string& key) const {
    const StoredValue* value = find(key, StoredValue::Type::Float);
    return value ? std::optional<float>(value->floatValue) : std::nullopt;
}

std::optional<std::string> LocalStoragePreferences::getString(const std::string& key) const {
    const StoredValue* value = find(key, StoredValue::Type::String);
    return value ? std::optional<std::string>(value->stringValue) : std::nullopt;
}

void LocalStoragePreferences::setInt(const std::string& key, int32_t value) {
    StoredValue stored;
    stored.type = StoredValue::Type::Int;
    stored.intValue = value;
    write(key, std::move(stored));
}

void LocalStoragePreferences::setFloat(const std::string& key, float value) {
    StoredValue stored;
    stored.type = StoredValue::Type::Float;
    stored.floatValue = value;
    write(key, std::move(stored));
}

void LocalStoragePreferences::setString(const std::string& key, const std::string& value) {
    StoredValue stored;
    stored.type = StoredValue::Type::String;
    stored.stringValue = value;
    write(key, std::move(stored));
}

void LocalStoragePreferences::remove(const std::string& key) {
    // The value leaves the map even when `save` leaves the item in the storage, as it does for a
    // blocked key.
    m_values.erase(key);
    save(key, std::nullopt);
}

void LocalStoragePreferences::write(const std::string& key, StoredValue value) {
    if (isMissionStatusKey(key) && value.type == StoredValue::Type::Int) {
        // Another tab may have won a star since this one last heard.
        const StoredValue* kept = find(key, StoredValue::Type::Int);
        // Merged before `storedStatus` runs, because that replaces the map's entry with the stored
        // item, which may be behind the kept one.
        if (kept) value.intValue = keptMissionStatus(kept->intValue, value.intValue);
        if (std::optional<int32_t> stored = storedStatus(key))
            value.intValue = keptMissionStatus(*stored, value.intValue);
    }
    const std::string text = value.text();
    // The page stores characters: bytes that are no UTF-8 would come back changed.
    const bool storable = value.type != StoredValue::Type::String || isUtf8(value.stringValue);
    m_values[key] = std::move(value);
    if (!storable) {
        m_log("preferences: cannot save \"" + key + "\" (kept for this run): not UTF-8 text");
        return;
    }
    save(key, text);
}

void LocalStoragePreferences::save(const std::string& key, const std::optional<std::string>& text) {
    // Silent, because the constructor has already logged that nothing is saved this run.
    if (m_readOnly) return;
    if (m_leftAlone.count(key)) {
        m_log("preferences: \"" + std::string(ITEM_PREFIX) + key +
              "\" did not read and is left as it is; the change lasts for this run");
        return;
    }
    const std::string problem = m_storage.write(std::string(ITEM_PREFIX) + key, text);
    if (!problem.empty()) m_log("preferences: cannot save \"" + key + "\" (kept for this run): " + problem);
}

}  // namespace platform
