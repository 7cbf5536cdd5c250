/*
 * Serves packaged files by asset name and kind from an index built once in the constructor. The
 * constructor walks the tree into a flat list of relative paths, and index() splits each into a
 * name and a kind and fills the map. After that the map does not change: lookups check the name's
 * form, then consult the map, and load() reads the bytes from disk afresh each time. A missing
 * root leaves the map empty, so every lookup comes back without an item.
 */
#include "platform/common/ContentFolder.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/common/WholeFile.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

struct ExtensionKind {
    std::string_view extension;
    AssetKind kind;
};
// Every other extension, and no extension at all, is data.
constexpr ExtensionKind KINDS[] = {
    {"png", AssetKind::Image}, {"jpg", AssetKind::Image}, {"jpeg", AssetKind::Image}, {"ogg", AssetKind::Audio},
    {"mp3", AssetKind::Audio}, {"wav", AssetKind::Audio}, {"obj", AssetKind::Mesh},
};

// Indexed by the numeric value of AssetKind, so the order here must follow the enum's, and a new
// kind needs a new entry.
constexpr std::string_view KIND_NAMES[] = {"data", "image", "audio", "mesh"};

std::string_view kindName(AssetKind kind) { return KIND_NAMES[static_cast<size_t>(kind)]; }

// Passing both ends of both ranges makes different lengths compare unequal instead of reading past
// the shorter one. This is what lets "PNG" match "png".
bool sameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

AssetKind kindOf(std::string_view extension) {
    for (const ExtensionKind& entry : KINDS) {
        if (sameLetters(entry.extension, extension)) return entry.kind;
    }
    return AssetKind::Data;
}

struct Item {
    std::string assetName;
    AssetKind kind;
};

// Only the file name's last extension goes: a dot in a folder name stays.
Item itemOf(const std::string& relativePath) {
    size_t slash = relativePath.rfind('/');
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = relativePath.rfind('.');
    // A last dot that comes before the file name belongs to a folder: "a.b/readme" keeps its whole
    // path as its name and is data. "menu/star_on.png" becomes "menu/star_on", an image.
    if (dot == std::string::npos || dot < nameStart) return {relativePath, AssetKind::Data};
    return {relativePath.substr(0, dot), kindOf(std::string_view(relativePath).substr(dot + 1))};
}

// A name is a plain relative path of ordinary components, so that no lookup
// can reach outside the root whatever the index holds.
bool isPlainName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\\') != name.npos || name.find('\0') != name.npos) return false;
    // Checks one component per turn. "a//b" and "a/" both fail on an empty component, and "a/../b"
    // fails on its second; a dot inside an ordinary name, as in "a.b", is fine.
    while (true) {
        size_t slash = name.find('/');
        std::string_view component = name.substr(0, slash);
        if (component.empty() || component == "." || component == "..") return false;
        if (slash == name.npos) return true;
        name.remove_prefix(slash + 1);
    }
}

bool isHidden(const fs::path& path) {
    std::string name = path.filename().string();
    return !name.empty() && name.front() == '.';
}

}  // namespace

ContentFolder::ContentFolder(const std::string& root, LogSink logSink) : m_root(root), m_log(std::move(logSink)) {
    std::error_code error;
    if (!fs::is_directory(m_root, error)) {
        log(m_root.string() + ": content folder not found; no content");
        return;
    }
    std::vector<std::string> files;
    collect(m_root, "", files);
    index(std::move(files));
}

// Symbolic links to folders are not followed, which keeps the walk free of
// cycles; links to files count as the files.
void ContentFolder::collect(const fs::path& folder, const std::string& prefix, std::vector<std::string>& files) const {
    std::error_code error;
    fs::directory_iterator entry(folder, error);
    // The error overloads keep a folder that cannot be read from throwing. An error ends this
    // folder's loop and is logged below; the files gathered before it stay in the list.
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        if (isHidden(entry->path())) continue;
        std::string relative = prefix + entry->path().filename().string();
        // Kept apart from `error`, so that an entry whose type cannot be determined is passed over
        // without ending the walk of its folder.
        std::error_code ignored;
        if (entry->is_directory(ignored) && !entry->is_symlink(ignored)) {
            collect(entry->path(), relative + "/", files);
        } else if (entry->is_regular_file(ignored)) {
            files.push_back(std::move(relative));
        }
    }
    if (error) log(folder.string() + ": cannot list: " + error.message());
}

void ContentFolder::index(std::vector<std::string> files) {
    // Sorted, so that which of two clashing files wins does not depend on the
    // order the file system lists them in.
    std::sort(files.begin(), files.end());
    for (std::string& file : files) {
        Item item = itemOf(file);
        // try_emplace leaves an existing entry alone, so the first path in sorted order wins: of
        // "menu/star_on.jpg" and "menu/star_on.png" the .jpg is used. The kind is part of the key,
        // so an image and a sound may share a name without clashing.
        auto [found, added] = m_files.try_emplace({item.assetName, item.kind}, file);
        if (!added) {
            log(m_root.string() + ": " + found->second + ": " + std::string(kindName(item.kind)) + " '" +
                item.assetName + "' is also " + file + "; using " + found->second);
        }
    }
}

std::optional<std::vector<uint8_t>> ContentFolder::load(std::string_view assetName, AssetKind kind) const {
    if (!isPlainName(assetName)) {
        log(m_root.string() + ": refused asset name '" + std::string(assetName) +
            "': not a plain path below the content folder");
        return std::nullopt;
    }
    auto found = m_files.find({std::string(assetName), kind});
    // An unknown item is an ordinary answer and is not logged, unlike a refused name or a failed
    // read.
    if (found == m_files.end()) return std::nullopt;
    int error = 0;
    // Far more than any packaged item; a bigger one is no content of ours.
    constexpr size_t MAX_ITEM_BYTES = size_t(256) << 20;
    std::optional<std::vector<uint8_t>> bytes = readWholeFile((m_root / found->second).string(), error, MAX_ITEM_BYTES);
    if (!bytes) {
        const std::string why = error == EINVAL  ? "not a regular file"
                                : error == EFBIG ? "larger than any packaged item"
                                                 : std::strerror(error);
        log(m_root.string() + ": " + found->second + ": cannot read: " + why);
    }
    return bytes;
}

bool ContentFolder::contains(std::string_view assetName, AssetKind kind) const {
    return isPlainName(assetName) && m_files.count({std::string(assetName), kind}) > 0;
}

std::string ContentFolder::defaultRoot(const std::string& executablePath) {
    fs::path folder = fs::path(executablePath).parent_path();
    // A bare executable name has no parent path; "." makes the candidates relative to the current
    // directory.
    if (folder.empty()) folder = ".";
    const fs::path candidates[] = {folder / "content", folder / ".." / "share" / "skyfray" / "content"};
    for (const fs::path& candidate : candidates) {
        std::error_code ignored;
        if (fs::is_directory(candidate, ignored)) return candidate.string();
    }
    return candidates[0].string();
}

void ContentFolder::log(const std::string& line) const {
    if (m_log) m_log(line);
}

}  // namespace platform
