#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The mark an atlas index keeps of each packed image's own file (FNV-1a, 64
// bits, as 16 hex digits). The file itself ships only on its page; one put
// into the content after the build that is not this file is used instead.
inline std::string atlasFingerprint(const std::vector<uint8_t>& bytes) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (uint8_t byte : bytes) hash = (hash ^ byte) * 0x100000001b3ull;
    static const char* const DIGITS = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4) text[static_cast<size_t>(i)] = DIGITS[hash & 0xF];
    return text;
}
