/*
 * Reaches the browser's localStorage from C++ through JavaScript functions embedded here. The
 * constructor installs helpers on Module that the other functions call, so it must run before
 * them. Items cross as one string of records, each a letter and two fields led by their UTF-8
 * lengths: a value, a removal, or a text that cannot cross. Returned strings are allocated on the
 * module's heap and freed by the C++ caller, while changes made in other pages arrive through
 * heardSink.
 */
#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

// clang-format off
// The page's framing of one item (StorageItemList); `value` null: removed.
EM_JS(void, skyfray_storage_install, (), {
    if (Module.skyfrayFrameItem) return;
    const surrogate = (c) => c >= 0xD800 && c <= 0xDFFF;
    const hasLoneSurrogate = (text) => {
        for (let i = 0; i < text.length; ++i) {
            const c = text.charCodeAt(i);
            if (!surrogate(c)) continue;
            const next = i + 1 < text.length ? text.charCodeAt(i + 1) : 0;
            // A surrogate is whole only as a high half followed by a low one: 0xD83D then 0xDE00
            // passes, while 0xD83D then 0x61, or a low half met first, does not. UTF-8 has no form
            // for a lone one.
            if (c > 0xDBFF || next < 0xDC00 || next > 0xDFFF) return true;
            // Steps over the low half, which would look lone if it were tested by itself.
            ++i;
        }
        return false;
    };
    // A name that cannot cross, as a log line can show it.
    const shown = (text) => {
        let out = "";
        for (let i = 0; i < text.length; ++i) {
            const c = text.charCodeAt(i);
            out += surrogate(c) ? String.fromCharCode(92) + "u" + c.toString(16) : text[i];
        }
        return out;
    };
    const field = (text) => lengthBytesUTF8(text) + ':' + text;
    Module.skyfrayFrameItem = (name, value) => {
        if (hasLoneSurrogate(name)) return 'u' + field(shown(name)) + field('its name holds a lone surrogate');
        if (value === null) return 'r' + field(name) + field("");
        if (hasLoneSurrogate(value)) return 'u' + field(name) + field('holds a lone surrogate');
        return 'v' + field(name) + field(value);
    };
    Module.skyfrayCopyOut = (text, length) => {
        const size = lengthBytesUTF8(text) + 1;
        const memory = _malloc(size);
        stringToUTF8(text, memory, size);
        HEAP32[length >> 2] = size - 1;
        return memory;
    };
});

// Null when the browser gives no storage.
EM_JS(char*, skyfray_storage_items, (const char* prefix, int* length), {
    let list = "";
    try {
        const start = UTF8ToString(prefix);
        for (let i = 0; i < localStorage.length; ++i) {
            const name = localStorage.key(i);
            // The name vol with the value 80 is added as v3:vol2:80. Nothing separates the
            // records, because the lengths mark where each ends.
            if (name !== null && name.startsWith(start)) list += Module.skyfrayFrameItem(name, localStorage.getItem(name));
        }
    } catch (error) {
        console.log('skyfray: preferences: storage cannot be read: ' + error);
        // Null tells items() that there is no storage; a storage without matching items gives an
        // allocated empty string instead.
        return 0;
    }
    return Module.skyfrayCopyOut(list, length);
});

// `text` null: removes the item. An empty error on success.
EM_JS(char*, skyfray_storage_write, (const char* name, const char* text, int textLength), {
    let problem = "";
    try {
        const key = UTF8ToString(name);
        // A null pointer means removal, while an empty value still has a pointer and is stored.
        // The length lets a NUL inside the text through.
        if (text) localStorage.setItem(key, new TextDecoder().decode(HEAPU8.subarray(text, text + textLength)));
        else localStorage.removeItem(key);
    } catch (error) {
        // An error whose text is empty would otherwise read as success.
        problem = String(error) || 'refused';
    }
    const length = _malloc(4);
    const memory = Module.skyfrayCopyOut(problem, length);
    _free(length);
    return memory;
});

// Browsers send storage events to the other pages of the origin, not to the one that made the
// change. The list is freed as soon as skyfray_storage_heard returns, so the sink must copy what
// it keeps.
EM_JS(void, skyfray_storage_listen, (const char* prefix), {
    const start = UTF8ToString(prefix);
    addEventListener('storage', (event) => {
        // A null key is the whole storage cleared, which the game never does.
        if (event.storageArea !== localStorage || event.key === null || !event.key.startsWith(start)) return;
        const length = _malloc(4);
        const list = Module.skyfrayCopyOut(Module.skyfrayFrameItem(event.key, event.newValue), length);
        Module._skyfray_storage_heard(list, HEAP32[length >> 2]);
        _free(list);
        _free(length);
    });
});
// clang-format on

namespace {

// There is one sink for the whole page. The destructor empties it, and since the page's listener
// stays, later events are dropped in skyfray_storage_heard.
std::function<void(std::string_view)> heardSink;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void skyfray_storage_heard(const char* list, int length) {
    if (heardSink && list && length >= 0) heardSink(std::string_view(list, static_cast<size_t>(length)));
}

namespace platform {

BrowserStorage::BrowserStorage() { skyfray_storage_install(); }

BrowserStorage::~BrowserStorage() { heardSink = nullptr; }

std::optional<std::string> BrowserStorage::items(std::string_view prefix) {
    int length = 0;
    char* list = skyfray_storage_items(std::string(prefix).c_str(), &length);
    if (!list) return std::nullopt;
    std::string result(list, static_cast<size_t>(length));
    std::free(list);
    return result;
}

std::string BrowserStorage::write(const std::string& name, const std::optional<std::string>& text) {
    char* problem =
        skyfray_storage_write(name.c_str(), text ? text->data() : nullptr, text ? static_cast<int>(text->size()) : 0);
    std::string result = problem ? problem : "no answer from the page";
    std::free(problem);
    return result;
}

void BrowserStorage::listen(std::string_view prefix, std::function<void(std::string_view list)> heard) {
    heardSink = std::move(heard);
    skyfray_storage_listen(std::string(prefix).c_str());
}

}  // namespace platform
