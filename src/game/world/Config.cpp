/*
 * Settles the run mode on first use from the host's development flag and holds it for the process,
 * until an override replaces it.
 */
#include "game/world/Config.h"

#include <optional>

#include "framework/core/QContext.h"

namespace {

std::optional<Config::Mode>& chosenMode() {
    static std::optional<Config::Mode> mode;
    return mode;
}

}  // namespace

Config::Mode Config::mode() {
    std::optional<Mode>& chosen = chosenMode();
    // An override made before this point fills the optional, so the host is not asked.
    if (!chosen) {
        const platform::Platform& services = QContext::instance().platform();
        bool development = services.host && services.host->isDevelopmentBuild();
        chosen = development ? Mode::Test : Mode::Normal;
    }
    return *chosen;
}

void Config::overrideMode(Mode mode) { chosenMode() = mode; }

const char* Config::webAddress() { return SKYFRAY_WEB_ADDRESS; }
