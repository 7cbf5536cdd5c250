#pragma once

#include <string>

#include "Image.h"

// Renders an SVG drawing at its own size (width/height, else the viewBox), in
// authored pixels. An empty image, with a line naming the file, when the
// file cannot be read or has no size.
Image renderSvg(const std::string& path);
