#pragma once

#include <memory>
#include <string>

#include "framework/data/Stream.h"

class QContext;

// A file stream on a plain path (not below the data folder). The game itself
// does not use it; tools and image saving do.
class QStream {
public:
    // input = true: the existing file, for reading. input = false: the file
    // for writing from its start, created when missing; an existing file is
    // not truncated. On failure the result's stream is null.
    static QStream open(QContext& context, const std::string& name, bool input);
    // Deletes the file name; false when there was no such file.
    static bool remove(QContext& context, const std::string& name);

    bool isOpen() const { return stream != nullptr; }

    std::unique_ptr<Stream> stream;
};
