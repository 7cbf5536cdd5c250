/*
 * Builds the shell's plugin list, owned by the caller: the review prompt alone.
 */
#include "game/services/AppReviewPlugin.h"
#include "game/world/SkyfrayMainScript.h"

std::vector<std::unique_ptr<Plugin>> SkyfrayMainScript::createPlugins() {
    std::vector<std::unique_ptr<Plugin>> plugins;
    plugins.push_back(std::make_unique<AppReviewPlugin>());
    return plugins;
}
