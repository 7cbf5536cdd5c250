#pragma once

// What the platform's main calls to check the packaged content and to draw
// its contact sheets; both need the context attached with a drawing layer.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One contact sheet: RGBA, 8 bits a channel, bottom row first.
struct GallerySheet {
    std::string title;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bottomUpPixels;
};

// Reports each problem of the content in use as one line; returns how many.
int runContentCheck(const std::vector<std::string>& sceneFiles, const std::function<void(const std::string&)>& report);

// Draws every model (intact and destroyed), every tile and every sky on
// contact sheets, handed over one by one; returns how many.
int renderContentGallery(const std::function<void(const GallerySheet&)>& sheet);
