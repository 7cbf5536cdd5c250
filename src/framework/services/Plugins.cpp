#include "framework/services/Plugin.h"

std::vector<std::unique_ptr<Plugin>> createPlugins() {
    // The store-review plugin joins this list when the review prompts exist.
    return {};
}
