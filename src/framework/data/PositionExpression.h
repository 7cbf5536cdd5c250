#pragma once

#include <string>
#include <string_view>

// A horizontal position as mission and scene files write it: a tag of the
// terrain with an offset after a sign ("base+200", "bridge-50"), or an
// offset after a number ("0+120"). The offset is in reference pixels, which
// the reader scales. Text that starts with anything but a digit starts with
// a tag, even an empty one ("-40"); text without a sign has no offset, so a
// bare number ("120") stands for 0.
struct PositionExpression {
    bool tagged = false;
    std::string tag;
    bool hasOffset = false;
    int offset = 0;
    // Text after the sign, or a bare leading number, that is not a whole
    // number ("island++", "12x"): read as far as it goes.
    bool malformed = false;

    static PositionExpression parse(std::string_view text);
};
