/*
 * Splits a position text at its sign into a tag or number and an offset, marking bad numbers
 * without failing.
 */
#include "framework/data/PositionExpression.h"

#include "framework/data/QStringUtil.h"

namespace {

bool isWholeNumber(std::string_view text) {
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
    if (text.empty()) return false;
    for (char c : text)
        if (!QStringUtil::isDigit(c)) return false;
    return true;
}

}  // namespace

PositionExpression PositionExpression::parse(std::string_view text) {
    PositionExpression p;
    // A '+' wins over an earlier '-': "a-5+3" has tag "a-5" and offset 3.
    size_t sign = text.find('+');
    if (sign == std::string_view::npos) sign = text.find('-');
    if (sign == std::string_view::npos) sign = text.size();
    p.tagged = !text.empty() && !QStringUtil::isDigit(text[0]);
    if (p.tagged) p.tag = std::string(text.substr(0, sign));
    // Only marks the text: "12x+5" is malformed yet keeps offset 5.
    p.malformed = !p.tagged && !text.empty() && !isWholeNumber(text.substr(0, sign));
    p.hasOffset = sign < text.size();
    if (p.hasOffset) {
        std::string_view number = text.substr(sign);
        if (!isWholeNumber(number)) p.malformed = true;
        // A '-' stays for toInt, so "bridge-50" gives -50; a lone sign gives 0.
        if (number[0] == '+') number.remove_prefix(1);
        p.offset = QStringUtil::toInt(number);
    }
    return p;
}
