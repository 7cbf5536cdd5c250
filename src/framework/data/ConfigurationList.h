#pragma once

class QContext;

// Fills context.resources from the packaged configuration list, the data item
// "resources": UTF-8 lines "key: value". Does nothing when the map already
// holds an entry or there is no such item.
//
// A line is an entry when it has a ':' after its first character. The key is
// the text before the first ':', exactly as written; the value is the rest,
// trimmed (which also drops the '\r' of a CRLF file). Other lines are
// ignored. A key that comes a second time ends the reading at that line: the
// entries before it stay, the rest of the list is not read.
void loadConfigurationList(QContext& context);
