#include "framework/data/QStringUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace {

// The number parsers accept only ASCII white space around a number, as the
// English number format does; trim() knows the Unicode spaces too.
bool isNumberSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view trimNumberSpace(std::string_view text) {
    while (!text.empty() && isNumberSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isNumberSpace(text.back())) text.remove_suffix(1);
    return text;
}

template <class T>
T parseInteger(std::string_view value) {
    using Unsigned = std::make_unsigned_t<T>;
    std::string_view text = trimNumberSpace(value);
    bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    if (text.empty()) return 0;
    // The negative range is one larger than the positive one.
    const Unsigned limit = Unsigned(std::numeric_limits<T>::max()) + (negative ? 1 : 0);
    Unsigned magnitude = 0;
    for (char c : text) {
        if (!QStringUtil::isDigit(c)) return 0;
        Unsigned digit = Unsigned(c - '0');
        if (magnitude > (limit - digit) / 10) return 0;
        magnitude = magnitude * 10 + digit;
    }
    return negative ? T(Unsigned(0) - magnitude) : T(magnitude);
}

// The multi-byte UTF-8 forms of the white space that trim() removes.
constexpr std::string_view UNICODE_SPACES[] = {
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83",
    "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A",
    "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80",
};

size_t leadingSpace(std::string_view text) {
    if (isNumberSpace(text.front())) return 1;
    for (std::string_view space : UNICODE_SPACES) {
        if (text.starts_with(space)) return space.size();
    }
    return 0;
}

size_t trailingSpace(std::string_view text) {
    if (isNumberSpace(text.back())) return 1;
    for (std::string_view space : UNICODE_SPACES) {
        if (text.ends_with(space)) return space.size();
    }
    return 0;
}

// Length of the UTF-8 sequence at the start of bytes (size > 0). When it is
// ill-formed, valid is false and the length is that of its maximal subpart,
// the bytes that one U+FFFD replaces.
size_t sequenceLength(const uint8_t* bytes, size_t size, bool& valid) {
    uint8_t lead = bytes[0];
    valid = lead < 0x80;
    if (valid) return 1;
    size_t trailing = 0;
    uint8_t low = 0x80, high = 0xBF;  // allowed range of the next byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        trailing = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trailing = 2;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trailing = 3;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 1;
    }
    for (size_t k = 1; k <= trailing; ++k) {
        if (k >= size || bytes[k] < low || bytes[k] > high) return k;
        low = 0x80;
        high = 0xBF;
    }
    valid = true;
    return trailing + 1;
}

}  // namespace

int32_t QStringUtil::toInt(std::string_view value) { return parseInteger<int32_t>(value); }

int64_t QStringUtil::toLong(std::string_view value) { return parseInteger<int64_t>(value); }

float QStringUtil::toFloat(std::string_view value) {
    std::string_view text = trimNumberSpace(value);
    // The number is rewritten as [-]DIGITSe[-]N, without a decimal point, so
    // that the locale's decimal point cannot sway the C library's conversion,
    // which rounds correctly.
    std::string plain;
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        if (text[i] == '-') plain += '-';
        ++i;
    }
    bool digits = false, decimal = false;
    int64_t exponent = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (isDigit(c)) {
            plain += c;
            digits = true;
            if (decimal) --exponent;
        } else if (c == '.' && !decimal) {
            decimal = true;
        } else if (c != ',' || !digits || decimal) {
            break;  // a ',' is a group separator only after a digit of the integer part
        }
    }
    if (!digits) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        bool negative = j < text.size() && text[j] == '-';
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
        // Without digits the 'e' is no exponent, and the text is no number.
        if (j < text.size() && isDigit(text[j])) {
            // Saturated far beyond any float, so that the sum cannot overflow.
            int64_t written = 0;
            for (; j < text.size() && isDigit(text[j]); ++j) {
                written = std::min<int64_t>(written * 10 + (text[j] - '0'), 1000000000);
            }
            exponent += negative ? -written : written;
            i = j;
        }
    }
    if (i != text.size()) return 0;
    plain += 'e';
    plain += std::to_string(exponent);
    float result = std::strtof(plain.c_str(), nullptr);
    return std::isfinite(result) ? result : 0.0f;
}

std::string QStringUtil::fromByteArray(const uint8_t* bytes, size_t size) {
    std::string text;
    text.reserve(size);
    size_t run = 0;  // start of the well-formed bytes not yet copied
    size_t i = 0;
    while (i < size) {
        bool valid = false;
        size_t length = sequenceLength(bytes + i, size - i, valid);
        if (!valid) {
            text.append(reinterpret_cast<const char*>(bytes + run), i - run);
            text += "\xEF\xBF\xBD";
            run = i + length;
        }
        i += length;
    }
    text.append(reinterpret_cast<const char*>(bytes + run), size - run);
    return text;
}

std::string_view QStringUtil::trim(std::string_view text) {
    while (!text.empty()) {
        size_t n = leadingSpace(text);
        if (n == 0) break;
        text.remove_prefix(n);
    }
    while (!text.empty()) {
        size_t n = trailingSpace(text);
        if (n == 0) break;
        text.remove_suffix(n);
    }
    return text;
}
