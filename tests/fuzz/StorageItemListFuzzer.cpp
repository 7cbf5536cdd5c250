// Feeds arbitrary bytes to the browser store as the page's item list. The
// list reads without running past its end; what it reads frames back to the
// same items; and the store built on it never writes over an item that did
// not read.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "platform/web/LocalStoragePreferences.h"
#include "platform/web/StorageItemList.h"

using namespace platform;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// The list as the page's storage; records every write.
class ListedStorage : public ItemStorage {
public:
    explicit ListedStorage(std::string list) : m_list(std::move(list)) {}
    std::optional<std::string> items(std::string_view) override { return m_list; }
    std::string write(const std::string& name, const std::optional<std::string>&) override {
        written.insert(name);
        return "";
    }
    std::set<std::string> written;

private:
    std::string m_list;
};

constexpr const char* KEYS[] = {"sounds", "control", "status__0_0", "status__0_1", "a", ""};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string list(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const std::vector<StorageItem> items = readStorageItems(list, problem);
    std::string again;
    size_t bytes = 0;
    for (const StorageItem& item : items) {
        appendStorageItem(again, item);
        bytes += item.name.size() + item.text.size();
    }
    check(bytes <= size);
    std::string problemAgain;
    check(readStorageItems(again, problemAgain) == items);
    check(problemAgain.empty());
    if (problem.empty()) check(again.size() <= size);

    ListedStorage storage(list);
    LocalStoragePreferences store(storage, [](std::string_view) {});
    store.heard(list);
    for (const char* key : KEYS) {
        store.setInt(key, -1);
        store.setString(key, "x");
        check(store.getString(key) == "x");
    }
    // Only what read cleanly (and only when the whole list did) is written over.
    std::map<std::string, bool> readable;
    for (const StorageItem& item : items) {
        std::string ignored;
        const bool reads = item.kind == StorageItem::Kind::Removed ||
                           (item.kind == StorageItem::Kind::Value && StoredValue::decode(item.text, ignored));
        readable[item.name] = reads;
    }
    for (const std::string& name : storage.written) {
        check(problem.empty());
        auto found = readable.find(name);
        check(found == readable.end() || found->second);
    }
    return 0;
}
