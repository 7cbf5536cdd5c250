#pragma once

#include <string>
#include <string_view>

class QUtils {
public:
    // The name without its last extension: the text before the last '.', or
    // the whole name when it has none. The image and audio loaders look
    // packaged items up by it.
    static std::string GetAssetName(std::string_view name);
};
