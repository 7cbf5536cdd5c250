#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/Stream.h"

// Opening packaged data files and the application's private files.
//
// A name is always relative to its root (the content root, or the private
// data folder). A name that could reach outside it - empty, absolute, with a
// ".." component or a backslash - is refused with one log line.
class QFile {
public:
    // openOrThrow, with every failure (an exception included) turned into null.
    static std::unique_ptr<Stream> open(const std::string& filename, bool asset = true, bool write = false);
    // asset: a read-only stream over a copy of the packaged data item named
    // GetAssetName(filename); null for write or a missing item.
    // Otherwise the file below the private data folder, whose directories are
    // created as needed: write = false opens an existing file for reading and
    // writing, write = true creates or truncates it.
    static std::unique_ptr<Stream> openOrThrow(const std::string& filename, bool asset, bool write);

    // Every byte up to the end of the stream, read in blocks of BLOCK_SIZE.
    static std::vector<uint8_t> read(Stream& stream);

    // The text before the last '.', or name itself when it has no '.'.
    static std::string GetAssetName(std::string_view name);
    // The text before the last '/', or "" when there is none.
    static std::string GetPath(std::string_view filename);
    // Removes the directory below the private data folder with everything in
    // it; nothing happens when it does not exist.
    static void deleteDirectory(const std::string& path);

    static constexpr size_t BLOCK_SIZE = 20000;
};
