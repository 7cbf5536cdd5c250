#pragma once

#include <string>
#include <string_view>

namespace platform {

// Text from the page (an address, a stored item) for a log line: control
// characters such as a NUL shown as \xNN.
std::string printableText(std::string_view text);

}  // namespace platform
