/*
 * Checks how the packaged "resources" list is parsed into the context's `resources` map. Each row
 * gives a text and the exact map expected from it, so entries too many fail as surely as missing
 * ones. The map belongs to the shared context and is filled only while empty, so it has to be
 * cleared between loads.
 */
#include "framework/data/ConfigurationList.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "framework/core/QContext.h"
#include "support/AttachedPlatform.h"
#include "support/FakeHost.h"

namespace {

using Entries = std::map<std::string, std::string>;

// Clears the map before and after each test, so entries neither arrive from another test nor leak
// into one.
class ConfigurationListTest : public testing::Test {
protected:
    ConfigurationListTest() {
        platform::Platform services;
        services.host = &host;
        services.content = &content;
        m_attached.attach(services);
        QContext::instance().resources.clear();
    }
    ~ConfigurationListTest() override { QContext::instance().resources.clear(); }

    // Returns a copy, so a result stays as it was when the map is cleared.
    Entries load(const std::string& list) {
        content.add("resources", platform::AssetKind::Data, list);
        loadConfigurationList(QContext::instance());
        return QContext::instance().resources;
    }

    AttachedPlatform m_attached;
    FakeHost host;
    FakeContent content;
};

}  // namespace

TEST_F(ConfigurationListTest, ReadsEntriesByTheLineRules) {
    struct Case {
        const char* rule;
        std::string list;
        Entries entries;
    };
    // In the last row the second "a" ends the reading: the first value stays and "c" is not
    // reached. The Unicode row uses the UTF-8 bytes of a no-break space and an ideographic space.
    const Case cases[] = {
        {"key and trimmed value", "key: value\n", {{"key", "value"}}},
        {"lines without an entry are ignored", ":x\ntext\n\n", {}},
        {"only the first ':' separates", "a:b:c", {{"a", "b:c"}}},
        {"keys stay as written, values lose white space and CR", "k :\t v \r\nn:1", {{"k ", "v"}, {"n", "1"}}},
        {"Unicode spaces around a value go too", "k:\xC2\xA0v\xE3\x80\x80", {{"k", "v"}}},
        {"an empty value is an entry", "k:\n", {{"k", ""}}},
        {"a repeated key stops the reading there", "a:1\nb:2\na:3\nc:4", {{"a", "1"}, {"b", "2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // A filled map is left alone, so without this each later row would see the entries of the
        // first.
        QContext::instance().resources.clear();
        EXPECT_EQ(load(c.list), c.entries);
    }
}

TEST_F(ConfigurationListTest, FilledMapOrMissingListIsLeftAlone) {
    loadConfigurationList(QContext::instance());  // nothing packaged
    EXPECT_TRUE(QContext::instance().resources.empty());

    QContext::instance().resources.emplace("kept", "1");
    // Neither merged nor replaced: one entry already there is enough to skip the list.
    EXPECT_EQ(load("other: 2"), (Entries{{"kept", "1"}}));
}
