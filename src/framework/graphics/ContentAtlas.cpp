#include "framework/graphics/ContentAtlas.h"

#include <map>
#include <sstream>

#include "framework/core/QContext.h"
#include "framework/core/QLog.h"
#include "framework/graphics/AtlasFingerprint.h"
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
        if (!(fields >> image >> place.page >> place.region.x >> place.region.y >> place.region.w >> place.region.h >>
              place.fingerprint) ||
            place.region.x < 0 || place.region.y < 0 || place.region.w <= 0 || place.region.h <= 0) {
            // The image is then loaded from its own file.
            QLog::problem("atlas.txt", "line " + std::to_string(number),
                          "not \"image page x y width height fingerprint\" (ignored)");
            continue;
        }
        index[image] = place;
    }
    return index;
}

}  // namespace

std::optional<AtlasPlace> ContentAtlas::find(const platform::ContentStore& content, std::string_view assetName) {
    // One index, for the content store (and its attachment) it was read from.
    static const platform::ContentStore* readFrom = nullptr;
    static uint64_t readInAttachment = 0;
    static Index index;
    const uint64_t attachment = QContext::instance().attachments();
    if (readFrom != &content || readInAttachment != attachment) {
        index = readIndex(content);
        readFrom = &content;
        readInAttachment = attachment;
    }
    auto found = index.find(assetName);
    if (found == index.end()) return std::nullopt;
    // A packed image ships only on its page. A file of its name put into the
    // content since stands for it, unless it is the very file that was packed.
    const auto bytes = content.load(assetName, platform::AssetKind::Image);
    if (bytes && atlasFingerprint(*bytes) != found->second.fingerprint) return std::nullopt;
    return found->second;
}
