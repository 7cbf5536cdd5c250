/*
 * Turns an int, float or string into typed text and reads such text back. text() picks the encode
 * function by `type`, and decode takes the same form apart, so a finite value comes back with the
 * same type and value. No state is kept between calls: a refusal is an empty result with its
 * reason in `problem`.
 */
#include "platform/web/StoredValue.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {

std::string StoredValue::encode(int32_t value) { return "i:" + std::to_string(value); }

std::string StoredValue::encode(float value) {
    // Nine significant digits give back the same float.
    char text[32];
    std::snprintf(text, sizeof text, "f:%.9g", static_cast<double>(value));
    return text;
}

std::string StoredValue::encodeString(const std::string& value) { return "s:" + value; }

std::string StoredValue::text() const {
    switch (type) {
        case Type::Int:
            return encode(intValue);
        case Type::Float:
            return encode(floatValue);
        case Type::String:
            return encodeString(stringValue);
    }
    return {};
}

// The first two characters choose the reader and the rest is taken as it stands: "s:i:7" is the
// string "i:7", and "s:" an empty string. `problem` is written only on refusal.
std::optional<StoredValue> StoredValue::decode(std::string_view text, std::string& problem) {
    if (text.size() < 2 || text[1] != ':') {
        problem = "not a typed value (expected i:, f: or s:)";
        return std::nullopt;
    }
    const std::string body(text.substr(2));
    // The number readers would skip spaces in front; a stored number has none.
    const bool spaced = !body.empty() && std::isspace(static_cast<unsigned char>(body[0]));
    StoredValue value;
    switch (text[0]) {
        case 's':
            value.type = Type::String;
            value.stringValue = body;
            return value;
        case 'i': {
            char* end = nullptr;
            errno = 0;
            const long long parsed = std::strtoll(body.c_str(), &end, 10);
            // strtoll stops at the first character it cannot use, a NUL included, so "7x" ends one
            // short of the body and is refused. errno catches what overflows long long, the range
            // test what overflows int32_t, such as 2147483648.
            if (body.empty() || spaced || end != body.c_str() + body.size() || errno != 0 || parsed < INT32_MIN ||
                parsed > INT32_MAX) {
                problem = "\"" + body + "\" is not a whole number";
                return std::nullopt;
            }
            value.type = Type::Int;
            value.intValue = static_cast<int32_t>(parsed);
            return value;
        }
        case 'f': {
            char* end = nullptr;
            const float parsed = std::strtof(body.c_str(), &end);
            // strtof gives infinity for a number too large for a float, such as "1e39", and also
            // reads "inf" and "nan"; none of these pass.
            if (body.empty() || spaced || end != body.c_str() + body.size() || !std::isfinite(parsed)) {
                problem = "\"" + body + "\" is not a number";
                return std::nullopt;
            }
            value.type = Type::Float;
            value.floatValue = parsed;
            return value;
        }
        default:
            problem = std::string("unknown type letter '") + text[0] + "'";
            return std::nullopt;
    }
}

}  // namespace platform
