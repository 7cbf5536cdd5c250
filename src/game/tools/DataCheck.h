#pragma once

#include <functional>
#include <string>
#include <vector>

class QXmlObject;

// What the loaders read without a word because the game goes on either way:
// number attributes whose text is not a number (read as 0), the content's
// index files, and the sound files the game plays.
namespace DataCheck {

using Problem = std::function<void(const std::string&)>;

// Every number attribute of the file's elements, and every list of numbers
// ("hitsize", "heights" ...). Positions are numbers only outside missions
// and scenes, where they are expressions their loader checks.
void checkNumbers(const std::string& file, const QXmlObject& root, bool positionsAreNumbers, const Problem& problem);

// atlas.txt: each line "image page x y width height fingerprint", the
// region inside its page, each image once.
void checkAtlas(const Problem& problem);
// resources.txt: each line "key: value", each key once.
void checkResources(const Problem& problem);
// Each sound decodes to one or two channels of sound no longer than
// maxSeconds.
void checkSounds(const std::vector<std::string>& names, float maxSeconds, const Problem& problem);

// Whether the text is a number as the data readers take one.
bool isNumber(const std::string& text);

}  // namespace DataCheck
