#pragma once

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
