/*
 * Loads XML descriptions and turns their attribute text into values for the generators. A fallback
 * stands in only for an absent attribute; text that is present is converted leniently, without an
 * error.
 */
#include "DataFiles.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

std::optional<QXmlObject> readXmlFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Only a file that cannot be opened ends here; callers take that as nothing to do.
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return QXmlObject::read(text.str());
}

std::string attributeOr(const QXmlObject& element, const std::string& name, const std::string& fallback) {
    const QXmlAttribute* a = element.attribute(name);
    return a ? a->value : fallback;
}

float floatAttributeOr(const QXmlObject& element, const std::string& name, float fallback) {
    const QXmlAttribute* a = element.attribute(name);
    if (!a) return fallback;
    // "12px" gives 12 and "abc" gives 0, not the fallback.
    return std::strtof(a->value.c_str(), nullptr);
}

bool hasAttribute(const QXmlObject& element, const std::string& name) { return element.attribute(name) != nullptr; }

std::vector<float> numberList(const std::string& text, char separator) {
    std::vector<float> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator)) {
        char* end = nullptr;
        float v = std::strtof(part.c_str(), &end);
        // An empty part ends the list too: "1,,2" gives just 1.
        if (end == part.c_str()) break;
        out.push_back(v);
    }
    return out;
}

unsigned parseRgb(const std::string& hex) {
    std::string digits = !hex.empty() && hex[0] == '#' ? hex.substr(1) : hex;
    // "#ff8000" and "ff8000" both give 0xff8000; text without hex digits gives 0.
    return unsigned(std::strtoul(digits.c_str(), nullptr, 16));
}
