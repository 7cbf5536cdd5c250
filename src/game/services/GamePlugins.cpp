/*
 * Builds the shell's service plugins, here the review prompt alone, and hands their ownership
 * over.
 */
#include "game/app/SkyfrayMainScript.h"
#include "game/services/AppReviewPlugin.h"

std::vector<std::unique_ptr<Plugin>> SkyfrayMainScript::createPlugins() {
    std::vector<std::unique_ptr<Plugin>> plugins;
    plugins.push_back(std::make_unique<AppReviewPlugin>());
    return plugins;
}
