#pragma once

#include <string>

// The code point of UTF-8 text at byte i, moving i past it. A byte that does
// not start a well-formed sequence stands for itself, so malformed text still
// draws something.
char32_t nextCodePoint(const std::string& text, size_t& i);
std::u32string utf8ToCodePoints(const std::string& text);
