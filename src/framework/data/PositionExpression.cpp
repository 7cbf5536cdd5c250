/*
 * Splits a position text at its sign into tag and offset.
 */
#include "framework/data/PositionExpression.h"

#include "framework/data/QStringUtil.h"

PositionExpression PositionExpression::parse(std::string_view text) {
    PositionExpression p;
    // A '+' anywhere wins over an earlier '-': "a-b+5" gives tag "a-b" and offset 5. A '-' stays
    // in the number, making it negative.
    size_t sign = text.find('+');
    if (sign == std::string_view::npos) sign = text.find('-');
    if (sign == std::string_view::npos) sign = text.size();
    p.tagged = !text.empty() && !QStringUtil::isDigit(text[0]);
    if (p.tagged) p.tag = std::string(text.substr(0, sign));
    p.hasOffset = sign < text.size();
    if (p.hasOffset) {
        std::string_view number = text.substr(sign);
        if (number[0] == '+') number.remove_prefix(1);
        p.offset = QStringUtil::toInt(number);
    }
    return p;
}
