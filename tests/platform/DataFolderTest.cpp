/*
 * Checks how the data folder is derived from XDG_DATA_HOME and HOME, with each case setting both
 * variables through a scoped guard so that no case affects the next.
 */
#include "platform/common/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or clears an environment variable for one case and puts back what was
// there before.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : m_name(name) {
        // The old value is copied before the change, since setenv and unsetenv may invalidate the
        // pointer from getenv.
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        // An empty m_old means the variable was unset before, which differs from holding an empty
        // string.
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(DataFolder, FollowsXdgThenHomeThenTheWorkingFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* folder;
    };
    // An empty or relative XDG path is passed over in favour of HOME, and a trailing slash is not
    // doubled: /xdg/data/ gives /xdg/data/skyfray.
    const Case cases[] = {
        {"/xdg/data", "/home/pilot", "/xdg/data/skyfray"},
        {"/xdg/data/", "/home/pilot", "/xdg/data/skyfray"},
        {"relative/data", "/home/pilot", "/home/pilot/.local/share/skyfray"},
        {"", "/home/pilot", "/home/pilot/.local/share/skyfray"},
        {nullptr, "/home/pilot/", "/home/pilot/.local/share/skyfray"},
        {nullptr, "/", "/.local/share/skyfray"},
        {nullptr, nullptr, "./skyfray-data"},
        {nullptr, "", "./skyfray-data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        ScopedEnvironment xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(platform::defaultDataFolder(), c.folder);
    }
}

}  // namespace
