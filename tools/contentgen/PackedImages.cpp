/*
 * Looks images up in a content folder, whether they lie there as files or only as rectangles on an
 * atlas page. A loose file wins; otherwise the index gives page and rectangle, and the pixels are
 * copied out of the decoded page. The parsed index and the last page are kept in function statics
 * that all callers share, so calls must not overlap between threads.
 */
#include "PackedImages.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "AtlasPack.h"

namespace fs = std::filesystem;

namespace {

struct Place {
    std::string page;  // file name of the page
    int x = 0, y = 0, width = 0, height = 0;
};

// The folder's atlas index by image file name, read again only when another
// folder or a rewritten index is asked about.
const std::map<std::string, Place>& placesIn(const fs::path& dir) {
    static fs::path readFrom;
    static fs::file_time_type readAt;
    static std::map<std::string, Place> places;
    std::error_code error;
    // With an error code a missing index does not throw; the stream below then yields no lines and
    // the map stays empty.
    const fs::file_time_type written = fs::last_write_time(dir / ATLAS_INDEX, error);
    if (readFrom == dir && readAt == written) return places;
    readFrom = dir;
    readAt = written;
    places.clear();
    std::ifstream index(dir / ATLAS_INDEX);
    std::string line;
    while (std::getline(index, line)) {
        std::istringstream fields(line);
        std::string image;
        Place place;
        // Index names carry no extension: "a/b p 2 4 32 16" is stored as a/b.png on page p.png. A
        // line with too few or unreadable fields is skipped, and a repeated name keeps its last
        // place.
        if (fields >> image >> place.page >> place.x >> place.y >> place.width >> place.height)
            places[image + ".png"] = Place{place.page + ".png", place.x, place.y, place.width, place.height};
    }
    return places;
}

Image cut(const Image& page, const Place& place) {
    // Keeps the row copies below inside the page: a rectangle at x 100 of width 30 needs a page at
    // least 130 wide.
    if (page.empty() || place.x < 0 || place.y < 0 || place.width <= 0 || place.height <= 0 ||
        place.x + place.width > page.width || place.y + place.height > page.height)
        return {};
    Image image(place.width, place.height);
    for (int row = 0; row < place.height; ++row)
        std::memcpy(image.at(0, row), page.at(place.x, place.y + row), size_t(place.width) * 4);
    return image;
}

}  // namespace

bool contentImageExists(const fs::path& dir, const std::string& name) {
    return fs::is_regular_file(dir / name) || placesIn(dir).count(name) > 0;
}

Image readContentImage(const fs::path& dir, const std::string& name) {
    if (fs::is_regular_file(dir / name)) return readImage((dir / name).string());
    const auto& places = placesIn(dir);
    auto found = places.find(name);
    if (found == places.end()) return {};
    // The checks read images one after another from the same page.
    static fs::path lastPage;
    static fs::file_time_type lastWritten;
    static Image lastPageImage;
    std::error_code error;
    const fs::file_time_type written = fs::last_write_time(dir / found->second.page, error);
    // Path and write time both have to match, so a page rewritten during the run is decoded again.
    if (lastPage != dir / found->second.page || lastWritten != written) {
        lastWritten = written;
        lastPage = dir / found->second.page;
        lastPageImage = readImage(lastPage.string());
    }
    return cut(lastPageImage, found->second);
}

std::vector<std::string> contentImageNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".png" || ext == ".jpg"))
            names.push_back(fs::relative(entry.path(), dir).generic_string());
    }
    // A packed image that also has its own file is already in the list from the walk above.
    for (const auto& [name, place] : placesIn(dir))
        if (!fs::is_regular_file(dir / name)) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}
