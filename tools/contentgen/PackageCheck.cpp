/*
 * Checks a built content folder by running a fixed series of checks over one shared CheckContext,
 * which gathers both the ids they learn and the faults they find. The helpers keep each fault line
 * once and look images up through the packed image functions, so a picture listed only on an atlas
 * page still counts as present. An empty result means that nothing was reported.
 */
#include "PackageCheck.h"

#include <algorithm>

#include "Image.h"
#include "PackedImages.h"

void CheckContext::problem(const std::string& file, const std::string& element, const std::string& what) {
    // A scene used several times would report the same fault each time.
    std::string line = file + ": " + element + ": " + what;
    if (std::find(problems.begin(), problems.end(), line) == problems.end()) problems.push_back(line);
}

bool CheckContext::exists(const std::string& name) const {
    return std::filesystem::is_regular_file(dir / name) || contentImageExists(dir, name);
}

bool CheckContext::checkImage(const std::string& image, const std::string& file, const std::string& element) {
    // Asked first because readContentImage gives an empty image for a missing picture and an
    // undecodable one alike, and the report tells them apart.
    if (!exists(image)) {
        problem(file, element, "missing image " + image);
        return false;
    }
    if (readContentImage(dir, image).empty()) {
        problem(file, element, "image does not decode: " + image);
        return false;
    }
    return true;
}

std::string CheckContext::modelKind(const std::string& id) const {
    auto found = models.find(id);
    return found == models.end() ? std::string() : found->second;
}

namespace {

// Phones download the whole folder.
constexpr uintmax_t CONTENT_BUDGET = 25u * 1024u * 1024u;

void checkBudget(CheckContext& c) {
    uintmax_t total = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(c.dir)) {
        if (entry.is_regular_file()) total += entry.file_size();
    }
    // Exactly 26214400 bytes still pass; 27262976 bytes are reported as 26624 KB.
    if (total > CONTENT_BUDGET)
        c.problem(c.dir.string(), "folder", std::to_string(total / 1024) + " KB, over the budget of 25 MB");
}

}  // namespace

std::vector<std::string> checkContent(const std::filesystem::path& dir) {
    CheckContext c;
    c.dir = dir;
    if (!c.exists("resources.txt")) c.problem("resources.txt", "file", "missing");
    // Order matters: later checks use the ids the earlier ones collected.
    checkModels(c);
    checkWeapons(c);
    checkGrounds(c);
    checkSkies(c);
    checkScenes(c);
    checkMissions(c);
    checkFonts(c);
    checkViewImages(c);
    checkBudget(c);
    return c.problems;
}
