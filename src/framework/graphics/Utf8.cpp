/*
 * Decodes UTF-8 one code point at a time, the lead byte giving the length. Each call moves on by
 * at least one byte, malformed or not, so a walk over the text ends.
 */
#include "framework/graphics/Utf8.h"

namespace {

// The length of the sequence a lead byte announces; 0 for a byte that cannot lead.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

char32_t nextCodePoint(const std::string& text, size_t& i) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const int length = sequenceLength(lead);
    if (length <= 1 || i + static_cast<size_t>(length) > text.size()) {
        ++i;
        return lead;
    }
    // The mask keeps the lead byte's own bits. For E2 82 AC the length is 3 and the mask 0x0F, so
    // code goes 0x2, 0x82, 0x20AC.
    char32_t code = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return lead;
        }
        code = code << 6 | (next & 0x3F);
    }
    i += static_cast<size_t>(length);
    return code;
}

std::u32string utf8ToCodePoints(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) out.push_back(nextCodePoint(text, i));
    return out;
}
