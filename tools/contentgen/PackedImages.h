#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Image.h"

// The images of a built content folder as the game sees them: an image
// packed on an atlas page ships only on its page, so it is cut from there
// when its own file is not in the folder. Names are file names within the
// folder ("obj/gun/flak.png").
bool contentImageExists(const std::filesystem::path& dir, const std::string& name);
// An empty image when there is no such image or it does not decode.
Image readContentImage(const std::filesystem::path& dir, const std::string& name);
// Every image below the folder, shipped or packed, in name order.
std::vector<std::string> contentImageNames(const std::filesystem::path& dir);
