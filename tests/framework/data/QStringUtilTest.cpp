#include "framework/data/QStringUtil.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <string>

namespace {

std::string decoded(const std::string& bytes) {
    return QStringUtil::fromByteArray(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

TEST(QStringUtilTest, ToIntAcceptsOnlySignedDigits) {
    struct Case {
        const char* text;
        int32_t value;
    };
    const Case cases[] = {
        {"-3", -3},
        {"+7", 7},
        {"007", 7},
        {" \t42\r\n", 42},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", 0},  // out of range
        {"-2147483649", 0},
        {"99999999999999999999", 0},
        {"1.5", 0},
        {"1,000", 0},
        {"", 0},
        {"-", 0},
        {"+-1", 0},
        {"- 3", 0},
        {"1 2", 0},
        {"0x10", 0},
        {"1e3", 0},
        {"\xC2\xA0"
         "5",
         0},  // only ASCII white space surrounds a number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QStringUtil::toInt(c.text), c.value);
    }
}

TEST(QStringUtilTest, ToLongCoversSixtyFourBits) {
    EXPECT_EQ(QStringUtil::toLong("3000000000"), 3000000000LL);
    EXPECT_EQ(QStringUtil::toLong("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(QStringUtil::toLong("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(QStringUtil::toLong("9223372036854775808"), 0);
    EXPECT_EQ(QStringUtil::toLong("12a"), 0);
}

TEST(QStringUtilTest, ToFloatReadsTheEnglishFormat) {
    struct Case {
        const char* text;
        float value;
    };
    const Case cases[] = {
        {"0.5", 0.5f},
        {"0,5", 5.0f},  // ',' groups digits; it is never a decimal point
        {"1,000.25", 1000.25f},
        {"1,,2", 12.0f},
        {"-2.5e3", -2500.0f},
        {"1E-2", 0.01f},
        {"+1.5e+1", 15.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {" 3.25\t", 3.25f},
        {"0.1", 0.1f},  // rounded once, to the nearest float
        {"0.100000000000000005551115123125782702118158340454101562", 0.1f},
        {"3.4028235e38", FLT_MAX},
        {"1e-50", 0.0f},  // underflow is a value: 0
        {"", 0.0f},
        {".", 0.0f},
        {",5", 0.0f},  // a group separator needs a digit before it
        {"1.5,0", 0.0f},
        {"1.2.3", 0.0f},
        {"1e", 0.0f},
        {"1e+", 0.0f},
        {"e5", 0.0f},
        {"1 .5", 0.0f},
        {"1.5f", 0.0f},
        {"--1", 0.0f},
        {"0x1p3", 0.0f},
        {"1e39", 0.0f},  // not finite as a float
        {"1e999999999999999999999", 0.0f},
        {"NaN", 0.0f},
        {"Infinity", 0.0f},
        {"-inf", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QStringUtil::toFloat(c.text), c.value);
    }
}

TEST(QStringUtilTest, TrimRemovesAsciiAndUnicodeWhiteSpace) {
    struct Case {
        std::string text;
        std::string trimmed;
    };
    const Case cases[] = {
        {" \t\n\v\f\ra b\r\n", "a b"},
        {"\xC2\xA0"
         "x\xC2\x85",
         "x"},
        {"\xE3\x80\x80\xE2\x80\x80\xE2\x80\x8A"
         "x\xE2\x80\xA8\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\x9F",
         "x"},
        {"\xE1\x9A\x80x", "x"},
        {"\xE2\x80\x8Bx", "\xE2\x80\x8Bx"},   // U+200B is no white space
        {"\xEF\xBB\xBFx ", "\xEF\xBB\xBFx"},  // neither is a byte-order mark
        {"x\xC3\xA0", "x\xC3\xA0"},           // a letter ending in 0xA0 stays
        {"", ""},
        {" \xC2\xA0 ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QStringUtil::trim(c.text), c.trimmed);
    }
}

// Each maximal ill-formed subpart becomes one U+FFFD; well-formed text,
// byte-order mark and NUL included, passes unchanged.
TEST(QStringUtilTest, FromByteArrayReplacesIllFormedUtf8) {
    const std::string R = "\xEF\xBF\xBD";
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"\xEF\xBB\xBF<a>", "\xEF\xBB\xBF<a>"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"\xFF"
         "a",
         R + "a"},
        {"a\xE2\x82", "a" + R},  // truncated at the end
        {"\xE2\x82"
         "a",
         R + "a"},
        {"\xC0\xAF", R + R},  // overlong
        {"\xE0\x80\x80", R + R + R},
        {"\xED\xA0\x80", R + R + R},          // surrogate
        {"\xF4\x90\x80\x80", R + R + R + R},  // above U+10FFFF
        {"\xF0\x9F\x98", R},
        {"\x80\xBF", R + R},  // lone continuation bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(decoded(c.bytes), c.text);
    }
}
