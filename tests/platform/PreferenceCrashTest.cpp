// Progress survives the game being killed while it saves: a writer using the
// real preference store is killed (SIGKILL) at random moments, 300 times, and
// after each kill the store must read cleanly, with every key holding the
// value of the last generation written or of the one before, never garbage
// and never a file set aside as damaged.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "crash/ProgressKeys.h"
#include "platform/common/PreferenceFile.h"
#include "support/TempDir.h"

namespace {

struct Writer {
    pid_t pid = -1;
    int saves = -1;  // the pipe on which it reports "ready" and then each save
};

// Starts the writer and waits until it has read the store.
Writer startWriter(const std::string& folder) {
    int ready[2];
    if (pipe(ready) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(ready[1], STDOUT_FILENO);
        close(ready[0]);
        close(ready[1]);
        execl(SKYFRAY_PREFERENCE_WRITER, SKYFRAY_PREFERENCE_WRITER, folder.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    char line[6] = {};
    size_t got = 0;
    while (got < sizeof line) {
        const ssize_t n = read(ready[0], line + got, sizeof line - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    if (got != sizeof line) {
        close(ready[0]);
        return {};
    }
    return {pid, ready[0]};
}

// Waits until the writer has saved `count` more times.
void awaitSaves(const Writer& writer, int count) {
    char dot = 0;
    for (int i = 0; i < count && read(writer.saves, &dot, 1) == 1; ++i) {
    }
}

bool anyFileSetAside(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".bad") != std::string::npos) return true;
    }
    return false;
}

}  // namespace

TEST(PreferenceCrashTest, KilledWhileSavingLeavesTheOldOrTheNewValueOfEveryKey) {
    TempDir dir;
    const std::string folder = dir.str() + "/data";
    std::mt19937 random(20);
    // The moment: after a few saves, and then anywhere within the next one
    // (a save syncs the file and takes a few milliseconds).
    std::uniform_int_distribution<int> saves(0, 4);
    std::uniform_int_distribution<int> microseconds(0, 8000);
    int lastSeen = 0;
    int changed = 0;
    std::string before;
    for (int kill = 0; kill < 300; ++kill) {
        const Writer writer = startWriter(folder);
        ASSERT_GT(writer.pid, 0) << "the writer did not start";
        awaitSaves(writer, saves(random));
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
        ::kill(writer.pid, SIGKILL);
        int status = 0;
        waitpid(writer.pid, &status, 0);
        close(writer.saves);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";

        std::string problems;
        platform::PreferenceFile store(folder, [&](std::string_view line) { problems += std::string(line) + "\n"; });
        ASSERT_EQ(problems, "") << "after kill " << kill;
        ASSERT_FALSE(anyFileSetAside(folder)) << "after kill " << kill;
        // The keys are written in order, so each holds the generation of the
        // one after it, or one more; the first key decides the newest.
        const int newest = store.getInt(progress_keys::statusKey(0)).value_or(0);
        const int oldest = store.getInt(progress_keys::lastStatusKey()).value_or(0);
        ASSERT_GE(oldest, lastSeen) << "a saved generation was lost after kill " << kill;
        ASSERT_LE(newest - oldest, 1) << "after kill " << kill;
        int previous = newest;
        for (int mission = 0; mission < progress_keys::MISSIONS; ++mission) {
            const auto value = store.getInt(progress_keys::statusKey(mission));
            const int generation = value.value_or(0);
            ASSERT_TRUE(generation == previous || generation == previous - 1)
                << progress_keys::statusKey(mission) << " after kill " << kill;
            previous = generation;
        }
        // The settings written before the statuses: the generation of the
        // first status or, when it is the newest, possibly one more.
        if (const auto version = store.getString("REVIEW_VERSION")) {
            EXPECT_TRUE(*version == progress_keys::versionText(newest) ||
                        *version == progress_keys::versionText(newest + 1))
                << *version << " after kill " << kill;
            const float music = store.getFloat("music").value_or(-1);
            EXPECT_TRUE(music == newest + 0.5f || music == newest + 1.5f) << music;
            const int sounds = store.getInt("sounds").value_or(-1);
            EXPECT_TRUE(sounds == newest % 2 || sounds == (newest + 1) % 2) << sounds;
        }
        lastSeen = oldest;
        const std::string now = dir.read("data/preferences.txt");
        if (now != before) ++changed;
        before = now;
    }
    // The kills came at many moments, not all before the first save.
    EXPECT_GT(changed, 150);
    EXPECT_GT(lastSeen, 3) << "whole generations were saved across the kills";
}
