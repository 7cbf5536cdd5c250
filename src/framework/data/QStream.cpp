#include "framework/data/QStream.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

QStream QStream::open(QContext&, const std::string& name, bool input) {
    QStream result;
    std::error_code ignored;
    // fopen succeeds on a directory for reading; it is no file to stream.
    if (fs::is_directory(name, ignored)) return result;
    std::FILE* file = nullptr;
    if (input) {
        file = std::fopen(name.c_str(), "rb");
    } else {
        // C has no mode for "write, create, keep the contents": update an
        // existing file, and create one only when there is none.
        file = std::fopen(name.c_str(), "r+b");
        if (!file && !fs::exists(name, ignored)) file = std::fopen(name.c_str(), "w+b");
    }
    if (file) result.stream = std::make_unique<FileStream>(file, !input);
    return result;
}

bool QStream::remove(QContext&, const std::string& name) {
    std::error_code ignored;
    if (fs::is_directory(name, ignored)) return false;
    return fs::remove(name, ignored);
}
