#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// localStorage items as the page hands them to the program, in a framing no
// name or value can break: each item is a kind letter, then its name and its
// text, each as a decimal byte count, a colon and that many bytes of UTF-8:
//
//   v11:status__0_03:i:7     the item "status__0_0" holds "i:7"
//   u1:a22:holds a lone surrogate    "a" holds text that cannot be carried over
//   r6:sounds0:              "sounds" was removed (another tab's change)
//
// A NUL is a byte like any other. Text that UTF-8 cannot carry (a lone UTF-16
// surrogate) never crosses: the page sends such an item as unreadable, with
// the reason, so the store knows to leave it alone.
struct StorageItem {
    enum class Kind { Value, Unreadable, Removed };

    Kind kind = Kind::Value;
    std::string name;
    // The value, or why the item cannot be read; empty when removed.
    std::string text;

    bool operator==(const StorageItem& other) const {
        return kind == other.kind && name == other.name && text == other.text;
    }
};

// No item the game stores comes near this; a count beyond it is a broken list.
constexpr size_t MAX_STORAGE_FIELD_BYTES = 16 << 20;

// Every item of `list` up to the first fault in its framing; `problem` says
// where the list broke off, and stays empty when it did not.
std::vector<StorageItem> readStorageItems(std::string_view list, std::string& problem);

// One item framed as `readStorageItems` reads it.
void appendStorageItem(std::string& list, const StorageItem& item);

// Whether `text` is UTF-8 without overlong forms or surrogates, so that the
// page stores exactly these characters.
bool isUtf8(std::string_view text);

}  // namespace platform
