#pragma once

#include <filesystem>
#include <string>

// A still of a mission as the game will lay it out at 1280x720 (world scale
// 2, where image pixels are screen pixels): the sky, the far strip, the
// ground row and the objects the mission and its scenes place, around the
// position `at` (a mission position such as "base+200"; empty: the player).
// Decoration areas, tinting and reflections are left out. For judging art in
// its setting before the game draws it itself.
bool writeMissionPreview(const std::filesystem::path& out, const std::filesystem::path& dir,
                         const std::string& missionFile, const std::string& at);
