#pragma once

#include <functional>

#include "game/screens/MenuMsg.h"

// A screen message that runs two callbacks: one when it is selected, one when
// its transition has finished. Either may be empty.
class MethodMenuMsg : public MenuMsg {
public:
    using Callback = std::function<void(QMenus&)>;

    MethodMenuMsg(ScreenContext& ui, Callback selected, Callback changed = nullptr)
        : MenuMsg(ui, nullptr), m_selected(std::move(selected)), m_changed(std::move(changed)) {}

    const char* name() const override { return "MethodMenuMsg"; }
    void onSelected(QMenus& menus) override {
        if (m_selected) m_selected(menus);
    }
    void onChanged(QMenus& menus) override {
        if (m_changed) m_changed(menus);
    }

private:
    Callback m_selected;
    Callback m_changed;
};
