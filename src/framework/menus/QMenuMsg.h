#pragma once

class QMenus;

// A screen, described by what it needs to build itself. Selecting a message
// asks it to build its menus (onSelected); it hears onChanged once the
// screen's incoming transition has finished, unless another message was
// selected first.
//
// Menu items hold their messages through shared pointers; a message that
// keeps a menu of its own should hold it weakly, or the two keep each other.
class QMenuMsg {
public:
    virtual ~QMenuMsg() = default;
    virtual void onSelected(QMenus&) {}
    virtual void onChanged(QMenus&) {}
};
