#pragma once

#include <string>

#include "framework/menus/QGridMenu.h"

class QFont;

// A grid without margin: the title on its background in row 0, the buttons
// side by side in row 1.
class QMenuDialog : public QGridMenu {
public:
    // font: not owned; it outlives the dialog.
    QMenuDialog(QContext& context, std::shared_ptr<QBitmap> bg, const std::string& title, QFont* font);

    void addButton(std::shared_ptr<QMenuItem> button) { append(std::move(button), 1); }
};
