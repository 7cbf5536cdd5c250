#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The page's localStorage as the preference store reaches it: the browser's
// in the page (BrowserStorage), a stand-in in the tests.
class ItemStorage {
public:
    virtual ~ItemStorage() = default;

    // Every item whose name starts with `prefix`, framed as StorageItemList
    // reads it; nothing when the page has no storage.
    virtual std::optional<std::string> items(std::string_view prefix) = 0;
    // Stores `text` (valid UTF-8) as the item `name`, or removes the item
    // when there is no text. What went wrong, or "".
    virtual std::string write(const std::string& name, const std::optional<std::string>& text) = 0;
};

}  // namespace platform
