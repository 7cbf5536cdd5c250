#pragma once

#include <filesystem>

// Builds the content folder the game reads from the sources:
//   packaged/   copied as they are (hand-written data files, resources.txt)
//   art/        one SVG per image, rendered at its authored size: a.svg gives
//               a.png, a.jpg.svg gives a.jpg
//   generate/   fonts.xml and skies.xml, read by the generators
// and the ground tile textures painted from the ground catalogue. The output
// folder is emptied first; the same sources always give the same bytes.
// False when anything failed (each failure is one line on stderr).
bool buildContent(const std::filesystem::path& sources, const std::filesystem::path& out);
