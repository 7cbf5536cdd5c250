/*
 * Escapes the bytes below 0x20 and the byte 0x7F, so a newline becomes \x0a; bytes from 0x80 up
 * pass unchanged, which keeps UTF-8 characters whole.
 */
#include "platform/web/PrintableText.h"

namespace platform {

std::string printableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            out += c;
            continue;
        }
        constexpr char HEX[] = "0123456789abcdef";
        out += "\\x";
        out += HEX[byte >> 4];
        out += HEX[byte & 15];
    }
    return out;
}

}  // namespace platform
