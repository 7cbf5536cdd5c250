#pragma once

#include "framework/menus/QMenuItem.h"

// An item that holds other items, reached by index.
class QMenuBase : public QMenuItem {
public:
    using QMenuItem::QMenuItem;

    virtual QMenuItem* itemAt(int index) const = 0;
    virtual int itemCount() const = 0;
};
