#pragma once

#include <optional>
#include <string>
#include <vector>

// The pages of a campaign as its file "mission/C/C+1.xml" lists them: each
// "page" element a page, each of its "mission" elements a pin on that page's
// map (x and y as fractions of the map image, "extra" for a mission shown
// only once the page's regular missions have three stars). Other elements
// are skipped, but they still count toward a pin's label on the map.
struct CampaignFile {
    struct Mission {
        float x = 0;
        float y = 0;
        bool extra = false;
        int label = 0;  // the pin's number on the map: its place among the page's children, from 1
    };
    struct Page {
        std::vector<Mission> missions;
    };

    // Null when the file cannot be read.
    static std::optional<CampaignFile> load(int campaignId);
    static std::string fileName(int campaignId);

    std::vector<Page> pages;
};
