#pragma once

#include <string>
#include <vector>

#include "framework/geometry/QRect.h"

class QMenuItem;
class QMenuMsg;
class QMenus;

// The touchable items of the screen on show, with their rectangles in screen
// pixels (y from the top), so that a script can find the buttons to tap.
// Rectangles follow the menus' positions and the pages' offsets; transforms
// are left out, as the hit tests leave them out (at rest they change nothing
// but a rotation).
class QMenuTouchables {
public:
    struct Entry {
        QRect rect;
        QMenuItem* item = nullptr;
    };

    // In drawing order: the topmost item last.
    static std::vector<Entry> collect(QMenus& menus);
    // The text an item shows, or "" for an item without text.
    static std::string textOf(const QMenuItem& item);
    // The class name of a message ("CampaignMenuMsg").
    static std::string className(const QMenuMsg& msg);
};
