#pragma once

#include <filesystem>
#include <string>

// Every PNG and JPEG below dir whose path starts with prefix, scaled to fit
// a cell of a grid over a checkerboard (so transparency shows), each with
// its name under it. For looking at many images at once.
bool writeContactSheet(const std::filesystem::path& out, const std::filesystem::path& dir, const std::string& prefix);
