// The browser's preference store against a stand-in for the page's
// localStorage that holds page strings (UTF-16, as the browser does) and
// frames them as the page does: hostile items, two tabs, and the framing.
#include "platform/web/LocalStoragePreferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/web/StorageItemList.h"

using namespace platform;
using ::testing::HasSubstr;

namespace {

// Turns page text into UTF-8 by joining surrogate pairs first and then choosing one to four bytes
// by the size of the code point. A high surrogate is joined with whatever unit follows it, so
// frame() calls hasLoneSurrogate before it converts a whole name or value. A surrogate that stands
// last in the text falls through to the three-byte form.
std::string utf8Of(const std::u16string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        // The pair D83D DE00 becomes 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which takes the
        // last branch and comes out as F0 9F 98 80.
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Game keys and values are ASCII and the test's own UTF-8 is well formed.
std::u16string pageStringOf(const std::string& utf8) {
    std::u16string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells how many continuation bytes follow, and 0x3F >> extra keeps just its
        // payload: five bits for one, four for two, three for three.
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        uint32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += static_cast<size_t>(extra) + 1;
        // Code points past 0xFFFF need two units: 0x1F600 less 0x10000 is 0xF600, whose upper ten
        // bits give D83D and whose lower ten give DE00, the reverse of utf8Of.
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

bool hasLoneSurrogate(const std::u16string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return true;
            // Steps over the low half of a sound pair, which the next round would otherwise report
            // as lone.
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return true;
        }
    }
    return false;
}

// What the page sends for one item (BrowserStorage's skyfrayFrameItem).
std::string frame(const std::u16string& name, const std::u16string* value) {
    // The name is tested before the value, since an item whose name has no UTF-8 form cannot be
    // named exactly, whatever it holds. A null value stands for a removed item.
    StorageItem item;
    if (hasLoneSurrogate(name)) {
        std::string shown;
        for (char16_t c : name) {
            if (c >= 0xD800 && c <= 0xDFFF) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%x", static_cast<unsigned>(c));
                shown += escaped;
            } else {
                shown += utf8Of(std::u16string(1, c));
            }
        }
        item = {StorageItem::Kind::Unreadable, shown, "its name holds a lone surrogate"};
    } else if (!value) {
        item = {StorageItem::Kind::Removed, utf8Of(name), ""};
    } else if (hasLoneSurrogate(*value)) {
        item = {StorageItem::Kind::Unreadable, utf8Of(name), "holds a lone surrogate"};
    } else {
        item = {StorageItem::Kind::Value, utf8Of(name), utf8Of(*value)};
    }
    std::string list;
    appendStorageItem(list, item);
    return list;
}

// One site's localStorage, shared by every tab of it.
class PageStorage : public ItemStorage {
public:
    // Filters by name before framing, so another page's item never reaches the store, even one
    // that could not be read. With no match the result is an empty list, not nullopt.
    std::optional<std::string> items(std::string_view prefix) override {
        std::string list;
        for (const auto& [name, value] : m_items)
            if (utf8Of(name).rfind(prefix, 0) == 0) list += frame(name, &value);
        return list;
    }
    std::string write(const std::string& name, const std::optional<std::string>& text) override {
        ++writes;
        if (text)
            m_items[pageStringOf(name)] = pageStringOf(*text);
        else
            m_items.erase(pageStringOf(name));
        // Built after the map has changed, so it carries the stored value, or a removal when there
        // is no text. A browser sends storage events to the other tabs and not to the writer, so
        // the tests pass this to the other tab's heard() themselves, before a further write
        // replaces it.
        lastEvent = frame(pageStringOf(name), text ? &m_items[pageStringOf(name)] : nullptr);
        return "";
    }
    // Another tab's write, as its storage event reaches this one.
    std::string otherTabWrites(const std::u16string& name, const std::u16string& value) {
        // Takes page strings directly, so a test can store text that has no UTF-8 form. It leaves
        // writes and lastEvent alone, which therefore speak only of what the stores under test
        // wrote.
        m_items[name] = value;
        return frame(name, &value);
    }
    std::u16string at(const std::u16string& name) const {
        auto found = m_items.find(name);
        return found == m_items.end() ? u"(none)" : found->second;
    }

    int writes = 0;
    std::string lastEvent;

private:
    std::map<std::u16string, std::u16string> m_items;
};

// One tab's store with the lines it logs. The logger holds this, so a Tab has to stay where it was
// made.
struct Tab {
    explicit Tab(PageStorage& storage)
        : preferences(storage, [this](std::string_view line) { logs.emplace_back(line); }) {}
    std::string logText() const {
        std::string all;
        for (const std::string& line : logs) all += line + "\n";
        return all;
    }
    // Declared before preferences, so the vector exists when the store is constructed and may log,
    // and is destroyed after it.
    std::vector<std::string> logs;
    LocalStoragePreferences preferences;
};

// The name on the page is the store's key "status__0_0" with "skyfray." in front; tests use the
// short key with the store and the full name with the storage.
const std::u16string STATUS = u"skyfray.status__0_0";

TEST(WebLocalStorageTest, HostileItemsAreLeftAloneAndTheOthersReadInStep) {
    PageStorage storage;
    // A NUL inside an item once shifted every later item by one; a lone
    // surrogate swallowed the separator after it.
    storage.otherTabWrites(u"skyfray.a", std::u16string(u"s:x\0y", 5));
    // "s:" marks a string value and "i:" a whole number. Values with a NUL are given their length,
    // as a plain literal would end at the NUL.
    storage.otherTabWrites(u"skyfray.b", u"s:\xD800");
    storage.otherTabWrites(u"skyfray.c", std::u16string(u"i:7\0", 4));
    storage.otherTabWrites(u"skyfray.d\xDC00", u"i:1");
    storage.otherTabWrites(STATUS, u"i:7");
    storage.otherTabWrites(u"skyfray.sounds", u"i:0");
    // Outside the prefix, so its lone surrogate must not add a fourth log line below.
    storage.otherTabWrites(u"other.page", u"\xD800");

    Tab tab(storage);
    LocalStoragePreferences& store = tab.preferences;
    EXPECT_EQ(store.getInt("status__0_0"), 7);
    EXPECT_EQ(store.getInt("sounds"), 0);
    EXPECT_EQ(store.getString("a"), std::string("x\0y", 3)) << "a NUL is a character like any other";
    EXPECT_EQ(store.getString("b"), std::nullopt);
    EXPECT_EQ(store.getInt("c"), std::nullopt) << "\"7\" and a NUL is no number";
    EXPECT_THAT(tab.logText(), HasSubstr("\"skyfray.b\": holds a lone surrogate; left alone"));
    EXPECT_THAT(tab.logText(), HasSubstr("\"skyfray.c\": \"7\\x00\" is not a whole number"));
    EXPECT_THAT(tab.logText(), HasSubstr("\"skyfray.d\\udc00\": its name holds a lone surrogate"));
    // One line each for b, c and d; the NUL in a is accepted without a word.
    EXPECT_EQ(tab.logs.size(), 3u) << tab.logText();

    // Starting the mission writes "started" (0): the three stars stay.
    store.setInt("status__0_0", 0);
    EXPECT_EQ(storage.at(STATUS), u"i:7");
    // Items that did not read are never written over.
    store.setString("b", "mine");
    store.setInt("c", 1);
    EXPECT_EQ(store.getString("b"), "mine") << "the change lasts for this run";
    EXPECT_EQ(storage.at(u"skyfray.b"), u"s:\xD800");
    // The NUL is still there, so the 1 set above stayed in memory only.
    EXPECT_EQ(storage.at(u"skyfray.c"), std::u16string(u"i:7\0", 4));
    EXPECT_THAT(tab.logText(), HasSubstr("\"skyfray.b\" did not read and is left as it is"));
    // The rest is written as before.
    store.setInt("sounds", 1);
    EXPECT_EQ(storage.at(u"skyfray.sounds"), u"i:1");
    // 0xFF occurs nowhere in UTF-8. The store has to refuse the text before write(), because
    // pageStringOf relies on well-formed input.
    store.setString("a", std::string("bad \xFF byte"));
    EXPECT_EQ(storage.at(u"skyfray.a"), std::u16string(u"s:x\0y", 5)) << "bytes that are no text are not stored";
}

TEST(WebLocalStorageTest, TwoTabsShareTheStarsAndNeitherGoesBack) {
    PageStorage storage;
    // Both tabs start on an empty storage, so whatever one knows of the other's writes comes from
    // heard() or from a fresh read of the storage.
    Tab older(storage), newer(storage);
    older.preferences.setInt("status__0_0", 0);
    newer.preferences.heard(storage.lastEvent);

    // The newer tab wins three stars; the older one hears them.
    newer.preferences.setInt("status__0_0", 7);
    older.preferences.heard(storage.lastEvent);
    EXPECT_EQ(older.preferences.getInt("status__0_0"), 7);
    older.preferences.setInt("status__0_0", 0);  // flown again there
    EXPECT_EQ(storage.at(STATUS), u"i:7");

    // A copy of the game that does not listen writes 0 over them: the tab
    // that knows better writes them again.
    const int writes = storage.writes;
    newer.preferences.heard(storage.otherTabWrites(STATUS, u"i:0"));
    EXPECT_EQ(storage.at(STATUS), u"i:7");
    EXPECT_EQ(storage.writes, writes + 1);
    EXPECT_EQ(newer.preferences.getInt("status__0_0"), 7);

    // A star won elsewhere and not heard yet is read just before writing.
    storage.otherTabWrites(u"skyfray.status__0_1", u"i:3");
    older.preferences.setInt("status__0_1", 1);
    EXPECT_EQ(storage.at(u"skyfray.status__0_1"), u"i:3");
    EXPECT_EQ(older.preferences.getInt("status__0_1"), 3);

    // Everything else is simply the last written.
    older.preferences.setInt("sounds", 0);
    newer.preferences.heard(storage.lastEvent);
    EXPECT_EQ(newer.preferences.getInt("sounds"), 0);
    // With no text to write, lastEvent is framed as a removal, and hearing it must clear the newer
    // tab's 0 rather than keep it.
    older.preferences.remove("sounds");
    newer.preferences.heard(storage.lastEvent);
    EXPECT_EQ(newer.preferences.getInt("sounds"), std::nullopt);
    // Keeping, repairing and merging stars are ordinary work and log nothing.
    EXPECT_TRUE(older.logs.empty()) << older.logText();
    EXPECT_TRUE(newer.logs.empty()) << newer.logText();
}

TEST(WebStorageItemListTest, ItemsComeBackExactlyAndABrokenListStopsWhereItBreaks) {
    // The first value contains NULs and text that looks like framing, ":12:v3:", so it survives
    // only if the reader goes by the lengths and does not search for separators. Empty, removed
    // and non-ASCII items go through the same round trip.
    const std::vector<StorageItem> odd = {
        {StorageItem::Kind::Value, "skyfray.a", std::string("s:\0\0:12:v3:", 11)},
        {StorageItem::Kind::Value, "", ""},
        {StorageItem::Kind::Unreadable, "skyfray.b", "holds a lone surrogate"},
        {StorageItem::Kind::Removed, "skyfray.c:9:", ""},
        {StorageItem::Kind::Value, "ünï ✈", "日本語"},
    };
    std::string list;
    for (const StorageItem& item : odd) appendStorageItem(list, item);
    std::string problem;
    EXPECT_EQ(readStorageItems(list, problem), odd);
    EXPECT_EQ(problem, "");

    struct Case {
        std::string list;
        size_t itemsBefore;
        const char* problem;
    };
    // An item is a kind letter, then name and text, each as length, colon and content. In the
    // first case "v1:a1:b" reads whole, then "v3:" promises three characters and finds two, so one
    // item is kept. The twenty nines exceed what 64 bits can hold.
    const Case broken[] = {
        {"v1:a1:bv3:ab", 1, "cut short"},
        {"v1:a1:bx1:a0:", 1, "unknown kind"},
        {"v:a1:b", 0, "no length"},
        {"v1:a1", 0, "no length"},
        {"v99999999999999999999:a", 0, "a length beyond"},
        {"v1:a-1:b", 0, "no length"},
    };
    for (const Case& c : broken) {
        EXPECT_EQ(readStorageItems(c.list, problem).size(), c.itemsBefore) << c.list;
        EXPECT_THAT(problem, HasSubstr(c.problem)) << c.list;
    }
}

// The page's framing went wrong: nothing past the break is known, so
// nothing is written at all.
TEST(WebLocalStorageTest, ABrokenItemListLeavesTheStorageUntouched) {
    struct BrokenStorage : ItemStorage {
        // The first item is whole: 19 characters of name, then "3:i:7". The second announces 5 and
        // has only "sk", so the list breaks after one good item.
        std::optional<std::string> items(std::string_view) override { return "v19:skyfray.status__0_03:i:7v5:sk"; }
        std::string write(const std::string&, const std::optional<std::string>&) override {
            ++writes;
            return "";
        }
        int writes = 0;
    } storage;
    std::vector<std::string> logs;
    LocalStoragePreferences store(storage, [&logs](std::string_view line) { logs.emplace_back(line); });
    // The item before the break is still used, while a later set lasts for this run only and never
    // reaches write().
    EXPECT_EQ(store.getInt("status__0_0"), 7);
    store.setInt("sounds", 0);
    EXPECT_EQ(store.getInt("sounds"), 0);
    EXPECT_EQ(storage.writes, 0);
    // Asserted rather than expected, because logs[0] is read next. The single line also shows that
    // the withheld write adds none of its own.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_THAT(logs[0], HasSubstr("breaks off (an item cut short at byte"));
}

}  // namespace
