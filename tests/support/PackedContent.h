#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A built content folder ships an image packed on an atlas page only there
// (a line of atlas.txt). Tests that damage a copy of the content take an
// image away, or copy one, with these, whichever way it ships.

// The image is gone: its file if there is one, and its place on a page.
void removeContentImage(const std::filesystem::path& content, const std::string& name);
// The image's PNG file as it would be on its own (cut from its page when
// packed); empty when the content has no such image.
std::vector<uint8_t> contentImageFile(const std::filesystem::path& content, const std::string& name);
// Writes the image `from` as the file `to` (which then stands for `to`
// whether or not `to` was packed).
void copyContentImage(const std::filesystem::path& content, const std::string& from, const std::string& to);
