#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/host.h"

namespace platform {

// How the browser's preference store keeps one value in a localStorage
// string: a type letter, a colon, then the value as text: "i:1", "f:0.5",
// "s:any text". Ints and floats must be the whole text after the colon (a
// NUL ends nothing: "i:7" and a NUL is no number).
struct StoredValue {
    enum class Type { Int, Float, String };

    Type type = Type::Int;
    int32_t intValue = 0;
    float floatValue = 0;
    std::string stringValue;

    static std::string encode(int32_t value);
    static std::string encode(float value);
    static std::string encodeString(const std::string& value);
    // The value as it is stored.
    std::string text() const;
    // Nothing for text that is not a stored value; `problem` says why.
    static std::optional<StoredValue> decode(std::string_view text, std::string& problem);
};

}  // namespace platform
