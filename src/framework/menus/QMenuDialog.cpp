/*
 * Builds a dialog as a grid whose row 0 is filled on construction, so buttons added later land
 * below it.
 */
#include "framework/menus/QMenuDialog.h"

#include "framework/menus/QTextBitmapMenuItem.h"

QMenuDialog::QMenuDialog(QContext& context, std::shared_ptr<QBitmap> bg, const std::string& title, QFont* font)
    : QGridMenu(context, 0) {
    append(std::make_shared<QTextBitmapMenuItem>(nullptr, std::move(bg), title, font, Color::white()), 0);
}
