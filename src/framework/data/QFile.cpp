#include "framework/data/QFile.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "framework/core/QContext.h"
#include "framework/core/QLog.h"

namespace fs = std::filesystem;

namespace {

// Why name may not be used below its root, or an empty view when it may;
// leavesRoot is the problem of a ".." component. The checks are textual: a
// refused name never touches the file system.
std::string_view problemOf(std::string_view name, std::string_view leavesRoot) {
    if (name.empty()) return "empty name";
    if (name.front() == '/') return "absolute name";
    if (name.find('\\') != name.npos) return "backslash in name";
    if (name.find('\0') != name.npos) return "NUL byte in name";
    for (size_t start = 0; start <= name.size();) {
        size_t slash = name.find('/', start);
        if (slash == name.npos) slash = name.size();
        if (name.substr(start, slash - start) == "..") return leavesRoot;
        start = slash + 1;
    }
    return {};
}

bool refused(std::string_view name, bool asset) {
    std::string_view problem =
        problemOf(name, asset ? "name leaves the content folder" : "name leaves the data folder");
    if (problem.empty()) return false;
    QLog::write("QFile: " + std::string(name) + ": " + std::string(problem));
    return true;
}

// The private data folder, or an empty path (after a log line) when the host
// has none: a bare name must never resolve against the working directory.
fs::path dataFolder(std::string_view name) {
    const QContext& context = QContext::instance();
    if (!context.platform().host) return {};
    std::string folder = context.host().dataFolder();
    if (folder.empty()) QLog::write("QFile: " + std::string(name) + ": no data folder");
    return folder;
}

std::unique_ptr<Stream> openAsset(const std::string& filename) {
    const platform::ContentStore* content = QContext::instance().platform().content;
    if (!content) return nullptr;
    auto bytes = content->load(QFile::GetAssetName(filename), platform::AssetKind::Data);
    if (!bytes) return nullptr;
    return std::make_unique<MemoryStream>(std::move(*bytes));
}

std::unique_ptr<Stream> openPrivate(const std::string& filename, bool write) {
    fs::path folder = dataFolder(filename);
    if (folder.empty()) return nullptr;
    fs::path path = folder / filename;
    std::error_code ignored;  // a folder that cannot be made fails the open below
    fs::create_directories(path.parent_path(), ignored);
    std::FILE* file = std::fopen(path.string().c_str(), write ? "w+b" : "r+b");
    if (!file) return nullptr;
    return std::make_unique<FileStream>(file, true);
}

}  // namespace

std::unique_ptr<Stream> QFile::open(const std::string& filename, bool asset, bool write) {
    try {
        return openOrThrow(filename, asset, write);
    } catch (...) {
        return nullptr;
    }
}

std::unique_ptr<Stream> QFile::openOrThrow(const std::string& filename, bool asset, bool write) {
    if (refused(filename, asset)) return nullptr;
    if (asset) return write ? nullptr : openAsset(filename);
    return openPrivate(filename, write);
}

std::vector<uint8_t> QFile::read(Stream& stream) {
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> block(BLOCK_SIZE);
    while (size_t n = stream.read(block.data(), block.size())) {
        bytes.insert(bytes.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n));
    }
    return bytes;
}

std::string QFile::GetAssetName(std::string_view name) { return std::string(name.substr(0, name.rfind('.'))); }

std::string QFile::GetPath(std::string_view filename) {
    size_t slash = filename.rfind('/');
    return slash == filename.npos ? std::string() : std::string(filename.substr(0, slash));
}

void QFile::deleteDirectory(const std::string& path) {
    if (refused(path, false)) return;
    fs::path folder = dataFolder(path);
    if (folder.empty()) return;
    std::error_code ignored;
    fs::path directory = folder / path;
    if (fs::is_directory(fs::symlink_status(directory, ignored))) fs::remove_all(directory, ignored);
}
