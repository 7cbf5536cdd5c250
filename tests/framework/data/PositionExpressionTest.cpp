/*
 * Checks how parse() splits a text into an optional tag and a signed offset. A number before the
 * sign is no tag: "0+120" gives only the offset 120, while "bridge-50" gives the tag "bridge" and
 * -50.
 */
#include "framework/data/PositionExpression.h"

#include <gtest/gtest.h>

TEST(PositionExpressionTest, TagsOffsetsAndBareNumbers) {
    struct Case {
        const char* text;
        bool tagged;
        const char* tag;
        bool hasOffset;
        int offset;
    };
    // An offset that is not a number still counts as present, with value 0, as "a+b" shows.
    const Case cases[] = {
        {"base+200", true, "base", true, 200}, {"bridge-50", true, "bridge", true, -50},
        {"0+120", false, "", true, 120},       {"300-20", false, "", true, -20},
        {"base", true, "base", false, 0},      {"120", false, "", false, 0},  // a bare number has no offset
        {"-40", true, "", true, -40},                                         // the empty tag before the sign
        {"a+b", true, "a", true, 0},           {"", false, "", false, 0},
    };
    for (const Case& c : cases) {
        const PositionExpression p = PositionExpression::parse(c.text);
        EXPECT_EQ(p.tagged, c.tagged) << c.text;
        EXPECT_EQ(p.tag, c.tag) << c.text;
        EXPECT_EQ(p.hasOffset, c.hasOffset) << c.text;
        EXPECT_EQ(p.offset, c.offset) << c.text;
    }
}
