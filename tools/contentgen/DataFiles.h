#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/data/QXmlObject.h"

// Data files are read with the game's own reader, so that what the tools
// accept is what the game will read.
std::optional<QXmlObject> readXmlFile(const std::filesystem::path& path);

std::string attributeOr(const QXmlObject& element, const std::string& name, const std::string& fallback);
float floatAttributeOr(const QXmlObject& element, const std::string& name, float fallback);
bool hasAttribute(const QXmlObject& element, const std::string& name);
// "a,b,c" as numbers; a part that is not a number ends the list.
std::vector<float> numberList(const std::string& text, char separator = ',');
unsigned parseRgb(const std::string& hex);
