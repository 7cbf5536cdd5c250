/*
 * Builds the assists screen and carries out the switch that was tapped on it. Each card holds a
 * new message of this same class with its own change; selecting it stores the change and draws the
 * whole screen again from the stored values. The interface's live settings are updated along with
 * the preferences, so a tap takes effect at once.
 */
#include "game/screens/AssistsMenuMsg.h"

#include <algorithm>

#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QBitmapFont.h"
#include "framework/menus/MenuText.h"
#include "framework/menus/QButtonMenuItem.h"
#include "framework/menus/QFadeTransform.h"
#include "framework/menus/QGridMenu.h"
#include "framework/menus/QMenus.h"
#include "framework/menus/QStackMenu.h"
#include "framework/shell/QSettings.h"
#include "game/flight/AimAssist.h"
#include "game/flight/Assists.h"
#include "game/screens/ScreenContext.h"
#include "game/screens/ScreenImages.h"
#include "game/screens/ScreenItems.h"
#include "game/view/HeadsUpDisplay.h"
#include "game/view/InterfaceFonts.h"
#include "game/view/InterfaceImages.h"

namespace {

const char* const ABOUT_TEXT = "Easier flying. Every mission asks the same and gives the same stars.";

}  // namespace

// Reads the whole stored choice, alters one field and writes it all back, so the other switches
// keep their values. The aim assist has its own key and returns before that write.
void AssistsMenuMsg::applyChange() {
    QSettings settings(getContext());
    Assists::Choice choice = Assists::read(settings);
    switch (m_change) {
        case Change::None:
            return;
        case Change::Aim:
            // Unset, the aim assist follows the controls: a tap makes the
            // choice the player's own.
            {
                // Flips the state in effect, not the stored number: with -1 stored and the assist
                // on through the controls, a tap stores 0.
                const int setting = m_ui.aimAssisted() ? 0 : 1;
                m_ui.setAimAssistSetting(setting);
                settings.setInt(AimAssist::KEY_AIM_ASSIST, setting);
            }
            return;
        case Change::Speed:
            choice.speed = Assists::nextSpeed(choice.speed);
            break;
        case Change::Novice:
            choice.novice = !choice.novice;
            break;
        case Change::SteadyCamera:
            choice.steadyCamera = !choice.steadyCamera;
            break;
        case Change::LeftHanded:
            choice.leftHanded = !choice.leftHanded;
            break;
    }
    Assists::write(settings, choice);
    // The live choice is replaced before the controls are laid out, so that the layout can follow
    // the new setting.
    m_ui.assists().setChoice(choice);
    m_ui.layOutControls();
}

void AssistsMenuMsg::onSelected(QMenus& menus) {
    // The stored switch, also when the screen opens outside a mission.
    m_ui.setAimAssistSetting(QSettings(getContext()).getInt(AimAssist::KEY_AIM_ASSIST, -1));
    // None means the screen is being opened, which fades in. After a tap it is replaced without a
    // transition, so only the card seems to change.
    if (m_change == Change::None) {
        menus.transform(std::make_shared<QFadeTransform>(), std::make_shared<QFadeTransform>(), FADE_DELAY_SHORT);
    } else {
        applyChange();
        menus.transform(nullptr, nullptr, 0);
    }
    // Read after applyChange(), so the cards show the new state.
    const Assists::Choice choice = Assists::read(QSettings(getContext()));
    const Color text = HeadsUpDisplay::TEXT_COLOR;
    const QRectF safe = safeArea();
    auto grid = std::make_shared<QGridMenu>(getContext(), static_cast<int>(0.01f * static_cast<float>(m_size.width)));
    grid->setBackground(m_ui.images().pausedBackground, m_size);
    grid->append(ScreenItems::text("Assists", m_ui.fonts().title.get(), text), 0);
    grid->append(ScreenItems::text(MenuText::wrap(*m_ui.fonts().tinyText, ABOUT_TEXT, 0.95f * safe.w),
                                   m_ui.fonts().tinyText.get(), text),
                 1);
    const bool aim = m_ui.aimAssisted();
    const std::string pace = std::to_string(choice.speed) + " percent";
    auto onOff = [](bool on) { return on ? "on" : "off"; };
    grid->append(card("Aim assist", onOff(aim), aim, Change::Aim), 2);
    // Framed as on only below 100 percent, since full speed is no help.
    grid->append(card("Game speed", pace, choice.speed < 100, Change::Speed), 2);
    grid->append(card("Novice mode", onOff(choice.novice), choice.novice, Change::Novice), 2);
    grid->append(card("Steady camera", onOff(choice.steadyCamera), choice.steadyCamera, Change::SteadyCamera), 3);
    grid->append(card("Left-handed", onOff(choice.leftHanded), choice.leftHanded, Change::LeftHanded), 3);
    menus.append(grid);
    menus.append(createBackMenu(menus, m_back));
}

// The card's message takes m_back along, so after several taps Back still leads to the screen that
// opened this one. With a frame 64 by 64 and an item 250 wide and 40 high, the card becomes 250 by
// 128; without a frame the item's size is left alone.
std::shared_ptr<QMenuItem> AssistsMenuMsg::card(const std::string& label, const std::string& state, bool on,
                                                Change change) {
    std::shared_ptr<QBitmap> frame = m_ui.loadPixmap(on ? ScreenImages::HELP_BOX_SELECTED : ScreenImages::HELP_BOX);
    auto item =
        std::make_shared<QButtonMenuItem>(std::make_shared<AssistsMenuMsg>(m_ui, m_back, change), frame,
                                          label + "\n" + state, m_ui.fonts().text.get(), HeadsUpDisplay::TEXT_COLOR);
    // As large as the help screen's control cards, and wider for a long name.
    if (frame) item->size = QSize(std::max(3 * frame->w, item->size.width), std::max(2 * frame->h, item->size.height));
    return item;
}
