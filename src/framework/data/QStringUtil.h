#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Text conversions for data files. Numbers are always read in the English
// format ('.' as decimal point), whatever the device's language.
//
// Anything that is not a number of the stated form gives 0, and so does a
// number the result type cannot hold: an int or long that overflows, a float
// that would be infinite, "NaN" and "Infinity". A data file with such a value
// is broken, and 0 is the answer every caller already handles.
class QStringUtil {
public:
    // Optional surrounding white space, an optional sign, decimal digits.
    static int32_t toInt(std::string_view value);
    static int64_t toLong(std::string_view value);
    // Optional surrounding white space, an optional sign, digits with ',' as
    // group separator before the decimal point, an optional '.' and fraction,
    // an optional exponent: "-1,024.5e-3". "0,5" is therefore 5.
    static float toFloat(std::string_view value);

    // Decodes UTF-8: every ill-formed sequence becomes U+FFFD, so the result
    // is always valid UTF-8. A byte-order mark is kept as U+FEFF.
    static std::string fromByteArray(const uint8_t* bytes, size_t size);
    static std::string fromByteArray(const std::vector<uint8_t>& bytes) {
        return fromByteArray(bytes.data(), bytes.size());
    }

    static bool isDigit(char p) { return p >= '0' && p <= '9'; }

    // The UTF-8 text without leading and trailing white space (ASCII 9-13 and
    // 32 and the Unicode spaces U+0085, U+00A0, U+1680, U+2000-U+200A,
    // U+2028, U+2029, U+202F, U+205F, U+3000). The result views into text.
    static std::string_view trim(std::string_view text);
};
