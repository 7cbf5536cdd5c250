// Feeds arbitrary bytes to the preference store as its file. The store either
// reads the file or keeps it aside (".bad") and starts empty; whatever it
// read, it writes back a file that reads to the same values, and the damaged
// file is never lost. Before that save something may lie at the temporary
// file's name (chosen by the input's length): a stale file, a FIFO, a link to
// a file of someone else's or a dangling link. The save neither blocks on it
// nor writes through it.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/common/PreferenceFile.h"

namespace fs = std::filesystem;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

const fs::path& folder() {
    static const fs::path made = [] {
        // Memory-backed where there is such a folder: the store syncs every write.
        std::error_code ignored;
        const fs::path base = fs::is_directory("/dev/shm", ignored) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "skyfray-prefs-fuzz-XXXXXX").string();
        check(mkdtemp(pattern.data()) != nullptr);
        return fs::path(pattern);
    }();
    return made;
}

// The keys the game uses, so the fuzzer's mutations reach every type.
constexpr const char* KEYS[] = {"sounds", "music", "REVIEW_VERSION", "status__0_0", "controls", "x"};

constexpr const char* VICTIM_BYTES = "not the game's";

// What lies at the temporary name when the save begins.
enum class Obstacle { None, StaleFile, Fifo, LinkToAFile, DanglingLink, COUNT };

void lay(Obstacle obstacle, const fs::path& temp, const fs::path& victim) {
    switch (obstacle) {
        case Obstacle::StaleFile:
            std::ofstream(temp, std::ios::binary) << "skyfray-preferences 1\ni\thalf";
            break;
        case Obstacle::Fifo:
            check(::mkfifo(temp.c_str(), 0644) == 0);
            break;
        case Obstacle::LinkToAFile:
            fs::create_symlink(victim, temp);
            break;
        case Obstacle::DanglingLink:
            fs::create_symlink(folder() / "nowhere", temp);
            break;
        default:
            break;
    }
}

}  // namespace

void removeFolder() { fs::remove_all(folder()); }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::atexit(removeFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fs::remove_all(folder());
    fs::create_directories(folder());
    const fs::path file = folder() / std::string(platform::PreferenceFile::FILE_NAME);
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string logged;
    platform::PreferenceFile first(folder().string(), [&](std::string_view line) { logged += line; });
    const bool keptAside = fs::exists(folder() / "preferences.txt.bad");
    if (keptAside) {
        check(!logged.empty());
        std::ifstream in(folder() / "preferences.txt.bad", std::ios::binary);
        std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        check(kept == std::string(reinterpret_cast<const char*>(data), size));
    }
    const fs::path temp = file.string() + ".tmp";
    const fs::path victim = folder() / "victim";
    std::ofstream(victim, std::ios::binary) << VICTIM_BYTES;
    lay(static_cast<Obstacle>(size % static_cast<size_t>(Obstacle::COUNT)), temp, victim);
    // A write and a fresh read give back every value; what lay at the
    // temporary name is gone, and nothing was written through it.
    first.setInt("fuzz", 1);
    {
        std::ifstream in(victim, std::ios::binary);
        check(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()) == VICTIM_BYTES);
    }
    std::error_code ignored;
    check(!fs::exists(fs::symlink_status(temp, ignored)));
    check(!fs::exists(folder() / "nowhere"));
    platform::PreferenceFile second(folder().string(), nullptr);
    check(!fs::exists(folder() / "preferences.txt.bad.1"));
    check(second.getInt("fuzz") == 1);
    for (const char* key : KEYS) {
        check(first.getInt(key) == second.getInt(key));
        check(first.getString(key) == second.getString(key));
        auto a = first.getFloat(key), b = second.getFloat(key);
        check(a.has_value() == b.has_value());
        if (a && *a == *a) check(*a == *b);
    }
    return 0;
}
