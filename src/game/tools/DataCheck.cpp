/*
 * Checks data files and sounds on their own, without the game objects that use them: number
 * attributes in XML trees, the lines of the image atlas and of the resources, and whether sounds
 * can be decoded and are short enough. Findings go to the caller's callback as single lines that
 * name the file, and nothing is kept between calls. The checks do not depend on each other's
 * order. Those that read packaged files get them from the platform's content store and treat an
 * absent store like an absent file.
 */
#include "game/tools/DataCheck.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "framework/audio/SoundDecoder.h"
#include "framework/core/QContext.h"
#include "framework/data/QXmlObject.h"
#include "framework/graphics/QBitmap.h"

namespace DataCheck {

namespace {

// The attributes the loaders read as one number.
const std::set<std::string, std::less<>> NUMBERS = {
    "acceleration", "accuracy",       "airtraction", "alpha",  "ammo",    "angle",     "baseheight",
    "blow",         "capacity",       "centerY",     "damage", "delay",   "density",   "elasticity",
    "endScale",     "explosion",      "extra",       "fuel",   "gravity", "hitpoints", "maxdist",
    "maxsize",      "minsize",        "optional",    "player", "range",   "reload",    "restangle",
    "scale",        "shootIntensity", "speed",       "time",   "times",   "traction",  "weight",
    "width",        "wingsy",         "y",           "z"};
// The attributes read as a list of numbers, and what separates them.
const std::map<std::string, char, std::less<>> LISTS = {
    {"aim", ' '}, {"heights", ','}, {"hitsize", ' '}, {"propel", ' '}};
// Read as numbers outside missions and scenes (a part's place, a pin).
const std::set<std::string, std::less<>> POSITIONS = {"x", "y"};

std::string text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Works from the tables above: an attribute found in none of them is not looked at. "x" and "y"
// are tested only when positions is set.
void checkAttributes(const std::string& file, const QXmlObject& xml, bool positions, const Problem& problem) {
    for (const auto& [name, attribute] : xml.attributes) {
        const std::string& value = attribute.value;
        const std::string where = file + ": " + xml.name + (xml.value.empty() ? "" : " \"" + xml.value + "\"") + ": ";
        if (NUMBERS.count(name) || (positions && POSITIONS.count(name))) {
            if (!isNumber(value)) problem(where + "\"" + name + "\" \"" + value + "\" is not a number (read as 0)");
        } else if (auto list = LISTS.find(name); list != LISTS.end()) {
            std::istringstream items(value);
            std::string item;
            // An empty value is bad from the start, because the loop below would find no item in
            // it to refuse.
            bool bad = value.empty();
            // With a space as separator empty items are skipped, so "10  20" is a good list. With
            // a comma an empty item is an error, so "3,,4" is reported.
            while (std::getline(items, item, list->second))
                if (list->second != ' ' || !item.empty()) bad = bad || !isNumber(item);
            if (bad)
                problem(where + "\"" + name + "\" \"" + value + "\" is not a list of numbers (the rest read as 0)");
        }
    }
}

}  // namespace

// Accepts spaces around the number, one sign, digits with at most one point, and an exponent.
// "-.5", "5." and "1e3" pass; an empty text, ".", "1e" and "1.2.3" do not.
bool isNumber(const std::string& text) {
    size_t i = 0, n = text.size();
    while (i < n && text[i] == ' ') ++i;
    while (n > i && text[n - 1] == ' ') --n;
    if (i < n && (text[i] == '-' || text[i] == '+')) ++i;
    bool digits = false, point = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // An exponent counts only after at least one digit, so "e5" is refused. It needs digits of its
    // own too: "2e+" ends at the return below.
    if (digits && i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '-' || text[i] == '+')) ++i;
        const size_t start = i;
        while (i < n && text[i] >= '0' && text[i] <= '9') ++i;
        if (i == start) return false;
    }
    // The whole text must have been used up: "12px" stops at the "p" and is refused, although it
    // starts with a number.
    return digits && i == n;
}

void checkNumbers(const std::string& file, const QXmlObject& root, bool positionsAreNumbers, const Problem& problem) {
    // Walked without recursion: a file may nest its elements very deep.
    std::vector<const QXmlObject*> pending = {&root};
    while (!pending.empty()) {
        const QXmlObject* xml = pending.back();
        pending.pop_back();
        checkAttributes(file, *xml, positionsAreNumbers, problem);
        // Children are pushed last to first, so the first one is popped next and the problems come
        // out in the order of the file.
        for (auto child = xml->objects.rbegin(); child != xml->objects.rend(); ++child) pending.push_back(&*child);
    }
}

// An absent atlas is a normal case and ends the check quietly, unlike an absent resources file in
// checkResources.
void checkAtlas(const Problem& problem) {
    const platform::ContentStore* content = QContext::instance().platform().content;
    const auto bytes = content ? content->load("atlas", platform::AssetKind::Data) : std::nullopt;
    if (!bytes) return;  // no packed images: each from its own file
    std::istringstream lines(text(*bytes));
    std::string line;
    std::map<std::string, std::shared_ptr<QBitmap>> pages;
    std::set<std::string> images;
    // Blank lines are skipped but still counted, so the number in a report is the line's place in
    // the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.empty()) continue;
        const std::string where = "atlas.txt: line " + std::to_string(number) + ": ";
        std::istringstream fields(line);
        std::string image, page, fingerprint, extra;
        int x = 0, y = 0, w = 0, h = 0;
        // Only a line with exactly seven fields is checked further; one with fewer, with more, or
        // with text where a number belongs is passed over here.
        if (!(fields >> image >> page >> x >> y >> w >> h >> fingerprint) || (fields >> extra)) continue;  // read
        if (!images.insert(image).second) problem(where + "\"" + image + "\" placed again (the last place is used)");
        auto found = pages.find(page);
        // Each page is loaded once. A failed load is kept as well, as an empty pointer, so a
        // missing page is not tried again for each image on it.
        if (found == pages.end()) found = pages.emplace(page, QBitmap::load(page + ".png", 1.0f)).first;
        // The edge test adds in 64 bits, as a large offset plus a size could overflow an int. An
        // image may touch the edge: x 960 and width 64 fit a page 1024 wide.
        if (!found->second) {
            problem(where + "page \"" + page + "\" missing (\"" + image + "\" is missing but for a file of its own)");
        } else if (int64_t(x) + w > found->second->pixelWidth() || int64_t(y) + h > found->second->pixelHeight()) {
            problem(where + "\"" + image + "\" reaches past its page (missing but for a file of its own)");
        }
    }
}

void checkResources(const Problem& problem) {
    const platform::ContentStore* content = QContext::instance().platform().content;
    const auto bytes = content ? content->load("resources", platform::AssetKind::Data) : std::nullopt;
    if (!bytes) {
        problem("resources.txt: file missing (the game goes without its name and settings)");
        return;
    }
    std::istringstream lines(text(*bytes));
    std::string line;
    std::set<std::string> keys;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.empty()) continue;
        const std::string where = "resources.txt: line " + std::to_string(number) + ": ";
        // The key is what stands before the first colon, so later colons belong to the value. A
        // line that starts with a colon has no key and is reported like one without a colon.
        const size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0) {
            problem(where + "not \"key: value\" (ignored)");
        } else if (!keys.insert(line.substr(0, colon)).second) {
            problem(where + "\"" + line.substr(0, colon) + "\" again: the lines from here on are not read");
            // Ends the whole check at the first repeated key, since problems in lines that are not
            // read would not matter.
            return;
        }
    }
}

// Gives at most one line for each name, for the first test that fails. Names come without folder,
// and each sound is loaded and decoded in full.
void checkSounds(const std::vector<std::string>& names, float maxSeconds, const Problem& problem) {
    const platform::ContentStore* content = QContext::instance().platform().content;
    for (const std::string& name : names) {
        const std::string file = "sounds/" + name;
        const auto bytes = content ? content->load(file, platform::AssetKind::Audio) : std::nullopt;
        if (!bytes) {
            problem(file + ": sound missing (nothing plays)");
            continue;
        }
        std::string reason;
        const std::optional<DecodedSound> sound = decodeSound(*bytes, reason);
        // The order of these tests matters: a sample rate of 0 or less is caught before the length
        // is worked out by dividing by it.
        if (!sound) {
            problem(file + ": sound: " + reason + " (nothing plays)");
        } else if (sound->channels < 1 || sound->channels > 2 || sound->sampleRate <= 0) {
            problem(file + ": sound: " + std::to_string(sound->channels) + " channels at " +
                    std::to_string(sound->sampleRate) + " Hz (one or two are played)");
        } else if (sound->frames() == 0) {
            problem(file + ": sound: no samples (nothing plays)");
        } else if (float(sound->frames()) / float(sound->sampleRate) > maxSeconds) {
            // The limit is compared with the exact length, but the line shows whole seconds:
            // 904050 frames at 44100 Hz are 20.5 s, over a limit of 20, and are shown as 20.
            problem(file + ": sound: " + std::to_string(int(sound->frames() / size_t(sound->sampleRate))) +
                    " s long (a sound effect lasts at most " + std::to_string(int(maxSeconds)) + " s)");
        }
    }
}

}  // namespace DataCheck
