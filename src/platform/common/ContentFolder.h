#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host.h"

namespace platform {

// Packaged content as a folder tree on disk. The tree is indexed once, when
// the store is made: a file's asset name is its path below the root without
// its last extension, and its kind comes from that extension, so
// "menu/star_on" asked for as an image finds menu/star_on.png or .jpg alike,
// and "obj/objs" asked for as data finds obj/objs.xml. Hidden files and
// folders (a name starting with '.') are not content and are left out.
class ContentFolder : public ContentStore {
public:
    using LogSink = std::function<void(std::string_view)>;

    ContentFolder(const std::string& root, LogSink log);

    // The file's bytes as they are now; nothing when there is no such item.
    std::optional<std::vector<uint8_t>> load(std::string_view assetName, AssetKind kind) const override;
    bool contains(std::string_view assetName, AssetKind kind) const override;

    // Of "<exe dir>/content" (a build tree) and
    // "<exe dir>/../share/skyfray/content" (an installation), the first that
    // exists; the first when neither does.
    static std::string defaultRoot(const std::string& executablePath);

private:
    void collect(const std::filesystem::path& folder, const std::string& prefix, std::vector<std::string>& files) const;
    void index(std::vector<std::string> files);
    void log(const std::string& line) const;

    std::filesystem::path m_root;
    LogSink m_log;
    // Asset name and kind to the file's path below the root.
    std::map<std::pair<std::string, AssetKind>, std::string> m_files;
};

}  // namespace platform
