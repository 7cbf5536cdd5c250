/*
 * Mirrors the game's localStorage items in a map that is filled once in the constructor and
 * answers the getters from then on. Two JavaScript functions do the browser side: one hands over
 * the prefixed items as a single block of text, the other stores or removes one item and returns
 * an error text. Setters change the map first and then the browser's copy, so a refused write
 * still holds for this run. The buffers both functions return are allocated on the JavaScript side
 * and freed by the C++ caller.
 */
#include "platform/web/LocalStoragePreferences.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
// Every item of this game as "name\0value\0name\0value\0", its length in
// bytes in `length`; null when the browser gives no storage.
EM_JS(char*, skyfray_storage_items, (const char* prefix, int* length), {
    let text = "";
    try {
        const start = UTF8ToString(prefix);
        for (let i = 0; i < localStorage.length; ++i) {
            const name = localStorage.key(i);
            // The origin's storage may hold items that are not this game's; those without the
            // prefix are skipped.
            if (name === null || !name.startsWith(start)) continue;
            text += name.substring(start.length) + String.fromCharCode(0) + localStorage.getItem(name) + String.fromCharCode(0);
        }
    } catch (error) {
        console.log('skyfray: preferences: storage cannot be read: ' + error);
        // Zero arrives in C++ as a null pointer, and the constructor then starts with an empty
        // map.
        return 0;
    }
    const size = lengthBytesUTF8(text) + 1;
    const memory = _malloc(size);
    stringToUTF8(text, memory, size);
    HEAP32[length >> 2] = size - 1;
    return memory;
});

// An empty error on success.
EM_JS(char*, skyfray_storage_write, (const char* name, const char* value), {
    let problem = "";
    try {
        // The test is on the pointer, not the text: a null pointer removes the item, while an
        // empty string has an address and is stored.
        if (value) localStorage.setItem(UTF8ToString(name), UTF8ToString(value));
        else localStorage.removeItem(UTF8ToString(name));
    } catch (error) {
        // The caller takes an empty text for success, so an error that prints as nothing needs a
        // word of its own.
        problem = String(error) || 'refused';
    }
    const size = lengthBytesUTF8(problem) + 1;
    const memory = _malloc(size);
    stringToUTF8(problem, memory, size);
    return memory;
});
// clang-format on

namespace platform {

namespace {

// Splits "a\0b\0c\0d\0" (given with its length) into pairs.
template <typename Visit>
void forEachPair(const char* text, size_t length, Visit visit) {
    // For "a\0b\0" with length 4, the name is read at 0, the value at 2, and the loop ends with
    // the position at 4.
    size_t at = 0;
    while (at < length) {
        const std::string name(text + at);
        at += name.size() + 1;
        // A name that ran past the given length has no value behind it, so reading on would leave
        // the buffer.
        if (at > length) break;
        const std::string value(text + at);
        at += value.size() + 1;
        visit(name, value);
    }
}

}  // namespace

LocalStoragePreferences::LocalStoragePreferences(LogSink log) : m_log(std::move(log)) {
    int length = 0;
    // The prefix is a string_view, which promises no terminator, hence the std::string; the
    // temporary lives until the call returns.
    char* items = skyfray_storage_items(std::string(ITEM_PREFIX).c_str(), &length);
    if (!items) return;
    forEachPair(items, static_cast<size_t>(length), [this](const std::string& name, const std::string& text) {
        std::string problem;
        if (auto value = StoredValue::decode(text, problem)) {
            // Items that fail to decode never enter the map, so their keys read as unset until a
            // setter overwrites them.
            m_values[name] = std::move(*value);
        } else {
            m_log("preferences: localStorage item \"" + std::string(ITEM_PREFIX) + name + "\": " + problem +
                  "; left alone");
        }
    });
    std::free(items);
}

// A key held under another type counts as absent: after setInt, getFloat of the same key gives
// nothing rather than a converted number. The pointer refers into the map and stays valid until
// that entry is erased.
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
    write(key, std::move(stored), StoredValue::encode(value));
}

void LocalStoragePreferences::setFloat(const std::string& key, float value) {
    StoredValue stored;
    stored.type = StoredValue::Type::Float;
    stored.floatValue = value;
    write(key, std::move(stored), StoredValue::encode(value));
}

void LocalStoragePreferences::setString(const std::string& key, const std::string& value) {
    StoredValue stored;
    stored.type = StoredValue::Type::String;
    stored.stringValue = value;
    write(key, std::move(stored), StoredValue::encodeString(value));
}

void LocalStoragePreferences::remove(const std::string& key) {
    m_values.erase(key);
    // The null value selects removal in the script function.
    char* problem = skyfray_storage_write((std::string(ITEM_PREFIX) + key).c_str(), nullptr);
    if (problem && *problem) m_log("preferences: cannot remove \"" + key + "\": " + problem);
    std::free(problem);
}

void LocalStoragePreferences::write(const std::string& key, StoredValue value, const std::string& text) {
    // Kept before the browser is asked, so the getters return the new value whatever the browser
    // answers.
    m_values[key] = std::move(value);
    char* problem = skyfray_storage_write((std::string(ITEM_PREFIX) + key).c_str(), text.c_str());
    if (problem && *problem) m_log("preferences: cannot save \"" + key + "\" (kept for this run): " + problem);
    std::free(problem);
}

}  // namespace platform
