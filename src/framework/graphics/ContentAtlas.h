#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/geometry/QRect.h"

namespace platform {
class ContentStore;
}

// Where the content build packed an image: the asset name of its atlas page
// and its place there (texture pixels, rows from the top). The index is the
// content's "atlas.txt", one image a line:
//   image page x y width height fingerprint
// read once for each content store. Content without an index has no atlas.
// A packed image ships only on its page; a file of its own that does not
// match its fingerprint (put there after the build) is taken instead.
struct AtlasPlace {
    std::string page;
    QRect region;
    std::string fingerprint;
};

namespace ContentAtlas {

std::optional<AtlasPlace> find(const platform::ContentStore& content, std::string_view assetName);

}  // namespace ContentAtlas
