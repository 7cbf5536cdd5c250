// Writes the game's kind of progress through the real preference store as
// fast as it can, generation after generation, until it is killed: the
// settings and every mission's result. The crash test kills it at random
// moments and reads what it left.
//
//   skyfray_preference_writer FOLDER
//
// Generation g sets, in this order, "sounds" to g % 2, "music" to g + 0.5,
// "REVIEW_VERSION" to "v" g (with a tab and a backslash, which the file
// escapes) and "status__0_0" ... "status__0_20" to g. It starts with the
// newest generation the store holds, so generations only ever grow. It writes
// "ready" on standard output when it has read the store, then a dot after
// every save, so that the test can choose its moment in saves, not time.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "crash/ProgressKeys.h"
#include "platform/common/PreferenceFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    platform::PreferenceFile store(argv[1], [](std::string_view line) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    // A generation cut short by a kill is finished first.
    int generation = std::max(1, store.getInt(progress_keys::statusKey(0)).value_or(1));
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    auto saved = [] { (void)!write(STDOUT_FILENO, ".", 1); };
    // Each save, once per generation; a key that already holds its value
    // (the part of a generation done before a kill) is not saved again.
    auto save = [&](auto current, auto value, auto set) {
        if (current == value) return;
        set(value);
        saved();
    };
    for (;; ++generation) {
        save(store.getInt("sounds"), std::optional<int32_t>(generation % 2),
             [&](auto v) { store.setInt("sounds", *v); });
        save(store.getFloat("music"), std::optional<float>(static_cast<float>(generation) + 0.5f),
             [&](auto v) { store.setFloat("music", *v); });
        save(store.getString("REVIEW_VERSION"), std::optional<std::string>(progress_keys::versionText(generation)),
             [&](auto v) { store.setString("REVIEW_VERSION", *v); });
        for (int mission = 0; mission < progress_keys::MISSIONS; ++mission) {
            const std::string key = progress_keys::statusKey(mission);
            save(store.getInt(key), std::optional<int32_t>(generation), [&](auto v) { store.setInt(key, *v); });
        }
    }
}
