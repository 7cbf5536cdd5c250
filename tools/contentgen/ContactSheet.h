#pragma once

#include <filesystem>
#include <string>

// The grid of a sheet: the size of a cell (the label takes its lowest 16
// pixels) and cells a row.
struct SheetGrid {
    int cellWidth = 240;
    int cellHeight = 150;
    int columns = 8;
};

// Every PNG and JPEG below dir whose path starts with prefix, in the order of
// their paths, scaled to fit a cell of a grid over a checkerboard (so
// transparency shows), each with its name under it. For looking at many
// images at once.
bool writeContactSheet(const std::filesystem::path& out, const std::filesystem::path& dir, const std::string& prefix,
                       SheetGrid grid = {});
