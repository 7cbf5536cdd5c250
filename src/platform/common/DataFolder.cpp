/*
 * Takes the first usable setting from the environment, an unset variable counting the same as an
 * empty one, and joins the game's folder to it with one slash between.
 */
#include "platform/common/DataFolder.h"

#include <cstdlib>

namespace platform {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string below(const std::string& folder, const std::string& relative) {
    std::string base = withoutTrailingSlashes(folder);
    // The root keeps its slash, so "/" gives "/skyfray", while "/data//" is trimmed first and
    // gives "/data/skyfray".
    return base == "/" ? base + relative : base + "/" + relative;
}

}  // namespace

std::string defaultDataFolder() {
    std::string xdg = environment("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') return below(xdg, "skyfray");
    std::string home = environment("HOME");
    if (!home.empty()) return below(home, ".local/share/skyfray");
    return "./skyfray-data";
}

}  // namespace platform
