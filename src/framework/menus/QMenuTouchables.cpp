/*
 * Flattens the tree of menus on show into a list of touchable items with screen rectangles, and
 * gives the texts of items and the class names of messages. The walk starts at the current
 * screen's root with a zero offset and recurses, adding the shift of each page or plain menu on
 * the way down. The list holds raw pointers, so it is good only while the menus live.
 */
#include "framework/menus/QMenuTouchables.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#if defined(__GNUG__)
#include <cxxabi.h>
#endif

#include "framework/core/QContext.h"
#include "framework/menus/QBitmapTextMenuItem.h"
#include "framework/menus/QMenus.h"
#include "framework/menus/QPageMenu.h"
#include "framework/menus/QTextMenuItem.h"

namespace {

void visit(QMenuItem& item, QPoint offset, int screenWidth, std::vector<QMenuTouchables::Entry>& out);

void visitPages(QPageMenu& pages, QPoint offset, int screenWidth, std::vector<QMenuTouchables::Entry>& out) {
    // Truncated as in the page menu's own drawing, so that the rectangles fall on the pixels where
    // the pages appear.
    const float dx = std::trunc(pages.getOffset());
    for (int i = 0; i < pages.pageCount(); ++i) {
        const int off = static_cast<int>(pages.pageOffset(i, dx));
        if (off > screenWidth || off < -screenWidth) continue;
        visit(*pages.getMenus()[static_cast<size_t>(i)], QPoint(offset.x + off, offset.y), screenWidth, out);
    }
}

void visit(QMenuItem& item, QPoint offset, int screenWidth, std::vector<QMenuTouchables::Entry>& out) {
    // What lies below a modal menu cannot be reached.
    if (auto* menu = dynamic_cast<QMenu*>(&item); menu && menu->isModal()) out.clear();
    if (item.isTouchable()) {
        const QRect r = item.rect();
        out.push_back({QRect(r.x + offset.x, r.y + offset.y, r.w, r.h), &item});
    }
    // The most derived type is tried first: a page menu is also a multi-menu, and taken as one it
    // would lose its page offsets.
    if (auto* pages = dynamic_cast<QPageMenu*>(&item)) {
        visitPages(*pages, offset, screenWidth, out);
    } else if (auto* multi = dynamic_cast<QMultiMenu*>(&item)) {
        // The menus of a multi-menu are drawn where they are, not moved by its position.
        for (const auto& menu : multi->getMenus()) visit(*menu, offset, screenWidth, out);
    } else if (auto* menu = dynamic_cast<QMenuBase*>(&item)) {
        // Item rectangles are relative to their menu: with the menu at x 10 on a page shifted by
        // 300, an item at x 5 is listed at 315.
        const QPoint inner(offset.x + menu->position.x, offset.y + menu->position.y);
        for (int i = 0; i < menu->itemCount(); ++i) visit(*menu->itemAt(i), inner, screenWidth, out);
    }
}

}  // namespace

std::vector<QMenuTouchables::Entry> QMenuTouchables::collect(QMenus& menus) {
    std::vector<Entry> out;
    visit(menus.getMenu(), QPoint(0, 0), QContext::instance().size().width, out);
    return out;
}

std::string QMenuTouchables::textOf(const QMenuItem& item) {
    if (auto* onImage = dynamic_cast<const QBitmapTextMenuItem*>(&item)) return onImage->getText();
    if (auto* text = dynamic_cast<const QTextMenuItem*>(&item)) return text->getText();
    return "";
}

std::string QMenuTouchables::className(const QMenuMsg& msg) {
    const char* mangled = typeid(msg).name();
#if defined(__GNUG__)
    int status = 0;
    // The demangler allocates its result with malloc, so it is released with free; the returned
    // string is a copy made before that.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    if (status == 0 && readable) return readable.get();
#endif
    return mangled;
}
