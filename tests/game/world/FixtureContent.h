#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/FakeHost.h"

// Every file of a folder as packaged content: the asset name is the path
// without its extension, and images are images.
inline void addFolder(FakeContent& content, const std::filesystem::path& root) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::filesystem::path relative = std::filesystem::relative(entry.path(), root);
        const std::string extension = relative.extension().string();
        const bool image = extension == ".png" || extension == ".jpg";
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        content.add(relative.replace_extension().generic_string(),
                    image ? platform::AssetKind::Image : platform::AssetKind::Data, bytes);
    }
}
