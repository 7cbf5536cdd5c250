#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/TypedText.h"
#include "platform/host.h"

namespace platform {

// Scripted input for a headless run, one event a line:
//   FRAME touch down|move|up|cancel FINGER X Y   (screen pixels, y from the top)
//   FRAME key down|up NAME                (NAME as the desktop names keys)
//   FRAME tilt ANGLE1 ANGLE2              (radians)
//   FRAME back | FRAME pause | FRAME resume
//   FRAME text type WORD | FRAME text erase | FRAME text done
//                                         (the open text field: WORD typed,
//                                         with %XX for spaces and any byte
//                                         that is not printable ASCII; the
//                                         last character taken back; the
//                                         entry finished)
// Blank lines and lines starting with '#' are skipped. Events of one frame
// happen in the order written.
struct ScriptEvent {
    enum class Type { Touch, Key, Tilt, Back, Pause, Resume, Text };

    int frame = 0;
    Type type = Type::Touch;
    TouchPhase phase = TouchPhase::Began;
    int64_t finger = 0;
    double x = 0, y = 0;  // double, so that recorded positions replay exactly
    KeyEvent key;
    float angle1 = 0, angle2 = 0;
    TextEdit edit;
};

class InputScript {
public:
    // `source` names the text in error messages ("input.txt:3: ...").
    static std::optional<InputScript> parse(std::string_view text, const std::string& source, std::string& error);
    static std::optional<InputScript> load(const std::string& path, std::string& error);

    // The events of one frame, in script order.
    std::vector<ScriptEvent> eventsOf(int frame) const;
    const std::vector<ScriptEvent>& events() const { return m_events; }

private:
    std::vector<ScriptEvent> m_events;  // sorted by frame, stable
};

}  // namespace platform
