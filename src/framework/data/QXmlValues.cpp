/*
 * Clamps a number and passes the caller's callback a message for each value it had to change.
 */
#include "framework/data/QXmlValues.h"

#include <sstream>

namespace {

// Default stream format keeps six significant digits: 1234567 becomes 1.23457e+06.
std::string shortNumber(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

float boundedNumber(std::string_view name, float value, float low, float high,
                    const std::function<void(const std::string&)>& cut) {
    // NaN fails these comparisons and the next one, so it ends at low.
    if (value >= low && value <= high) return value;
    const float bounded = value > high ? high : low;
    std::ostringstream problem;
    problem << '"' << name << "\" " << shortNumber(value) << " is out of range " << shortNumber(low) << " to "
            << shortNumber(high) << " (cut to " << shortNumber(bounded) << ")";
    cut(problem.str());
    return bounded;
}
