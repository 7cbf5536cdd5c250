#include "framework/graphics/ContentAtlas.h"

#include <map>
#include <sstream>

#include "framework/shell/QLog.h"
#include "platform/host.h"

namespace {

constexpr const char* INDEX = "atlas";

using Index = std::map<std::string, AtlasPlace, std::less<>>;

Index readIndex(const platform::ContentStore& content) {
    Index index;
    const auto bytes = content.load(INDEX, platform::AssetKind::Data);
    if (!bytes) return index;
    std::istringstream lines(std::string(bytes->begin(), bytes->end()));
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (line.empty()) continue;
        std::istringstream fields(line);
        std::string image;
        AtlasPlace place;
        if (!(fields >> image >> place.page >> place.region.x >> place.region.y >> place.region.w >>
              place.region.h) ||
            place.region.x < 0 || place.region.y < 0 || place.region.w <= 0 || place.region.h <= 0) {
            // The image is then loaded from its own file.
            QLog::problem("atlas.txt", "line " + std::to_string(number), "not \"image page x y width height\" (ignored)");
            continue;
        }
        index[image] = place;
    }
    return index;
}

}  // namespace

std::optional<AtlasPlace> ContentAtlas::find(const platform::ContentStore& content, std::string_view assetName) {
    // One index, for the content store it was read from.
    static const platform::ContentStore* readFrom = nullptr;
    static Index index;
    if (readFrom != &content) {
        index = readIndex(content);
        readFrom = &content;
    }
    auto found = index.find(assetName);
    if (found == index.end()) return std::nullopt;
    return found->second;
}
