// Feeds arbitrary text to the runner's input script reader. It either reads
// the script, every event in frame order with finite numbers and typed text
// that writes back as one word, or refuses it with a message naming the
// source and the line.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/common/InputScript.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto script =
        platform::InputScript::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt", error);
    if (!script) {
        check(error.rfind("fuzz.txt", 0) == 0);
        return 0;
    }
    int previous = 0;
    size_t seen = 0;
    for (const platform::ScriptEvent& event : script->events()) {
        check(event.frame >= previous);
        previous = event.frame;
        check(std::isfinite(event.x) && std::isfinite(event.y));
        check(std::isfinite(event.angle1) && std::isfinite(event.angle2));
        if (event.type == platform::ScriptEvent::Type::Text) {
            // Typed text written back as a script word reads back the same.
            const std::string word = platform::escapedText(event.edit.text);
            std::string again;
            check(word.find_first_of(" \t\r\n") == std::string::npos);
            check(platform::unescapeText(word, again) && again == event.edit.text);
        }
    }
    if (!script->events().empty()) {
        for (int frame = 0; frame <= previous && frame < 64; ++frame) seen += script->eventsOf(frame).size();
        if (previous < 64) check(seen == script->events().size());
    }
    return 0;
}
