#pragma once

#include <functional>
#include <string_view>

#include "platform/web/ItemStorage.h"

namespace platform {

// The page's own localStorage. Every name and value crosses into the
// program framed as StorageItemList reads it; the page checks each string
// for what UTF-8 cannot carry (a lone surrogate) and sends such an item as
// unreadable rather than changed.
class BrowserStorage : public ItemStorage {
public:
    BrowserStorage();
    ~BrowserStorage() override;
    BrowserStorage(const BrowserStorage&) = delete;
    BrowserStorage& operator=(const BrowserStorage&) = delete;

    std::optional<std::string> items(std::string_view prefix) override;
    std::string write(const std::string& name, const std::optional<std::string>& text) override;

    // Items under `prefix` that another tab of the same site changes
    // (the page's storage events), one framed list each.
    void listen(std::string_view prefix, std::function<void(std::string_view list)> heard);
};

}  // namespace platform
