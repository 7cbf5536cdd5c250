#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <string_view>

#include "framework/data/QStringUtil.h"
#include "framework/data/QXmlObject.h"

// The data readers' way of taking an attribute: its text, or null when the
// element has none (so the reader applies its default); numbers read in the
// English format, 0 for text that is not one.

inline const std::string* attributeText(const QXmlObject& xml, std::string_view name) {
    const QXmlAttribute* attribute = xml.attribute(name);
    return attribute ? &attribute->value : nullptr;
}

inline float attributeFloat(const QXmlObject& xml, std::string_view name, float fallback) {
    const std::string* text = attributeText(xml, name);
    return text ? QStringUtil::toFloat(*text) : fallback;
}

// A number a data file asks for, kept within [low, high]: a value outside
// (or NaN) is cut to the nearer end (NaN to low) and `cut` is told, so that no
// count, rate, size or position from a file can run the game out of memory
// or time, or past the range of an int.
float boundedNumber(std::string_view name, float value, float low, float high,
                    const std::function<void(const std::string&)>& cut);
