/*
 * Builds the help screen and applies a change of control mode made on it. Tapping the unused
 * mode's box selects a new HelpMenuMsg carrying that mode; its onSelected() sets and stores the
 * mode, then builds the whole screen again, so the boxes show the new state. The text, the two
 * boxes and the optional key and controller lines sit in a grid, while the corner buttons go into
 * a separate stack.
 */
#include "game/screens/HelpMenuMsg.h"

#include <algorithm>

#include "framework/core/QContext.h"
#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QBitmapFont.h"
#include "framework/menus/MenuText.h"
#include "framework/menus/QButtonMenuItem.h"
#include "framework/menus/QFadeTransform.h"
#include "framework/menus/QGridMenu.h"
#include "framework/menus/QInterpolator.h"
#include "framework/menus/QMatrixTransform.h"
#include "framework/menus/QMenus.h"
#include "framework/menus/QStackMenu.h"
#include "framework/shell/QSettings.h"
#include "game/audio/GameAudio.h"
#include "game/flight/Assists.h"
#include "game/screens/AssistsMenuMsg.h"
#include "game/screens/ScreenContext.h"
#include "game/screens/ScreenImages.h"
#include "game/screens/ScreenItems.h"
#include "game/view/HeadsUpDisplay.h"
#include "game/view/InterfaceFonts.h"
#include "game/view/InterfaceImages.h"
#include "game/view/ReadableSizes.h"
#include "game/world/SkyfrayEngine.h"

namespace {

// The sides of the buttons follow the left-handed layout.
std::string helpText(bool leftHanded) {
    // The two sides are always opposite: left-handed puts fire on the left and steering on the
    // right.
    const std::string fire = leftHanded ? "left" : "right", steer = leftHanded ? "right" : "left";
    return "The map shows the targets and what to protect.\n"
           "Land at the airbase to repair, refuel and finish the mission.\n"
           "Shoot and drop bombs with the buttons on the " +
           fire +
           ".\n"
           "Steer by turning the phone, or with the stick.\n"
           "Brake and turn with the " +
           steer + " buttons, or swipe to turn.";
}

// The desktop's keys and a game controller do the same as the buttons; each
// line is shown only to a player who has that way to play.
const char* const KEYS_TEXT =
    "Keys - Space guns, B bombs, S brake, T turn, arrows steer, Page Up and Down depth, M pause, Escape back.";
const char* const CONTROLLER_TEXT = "Game controller - the left stick steers, the right stick tips the plane.";

// An image centred in a box of the given size.
std::shared_ptr<QBitmapMenuItem> centred(std::shared_ptr<QBitmap> bitmap, QSize box) {
    auto item = ScreenItems::image(std::move(bitmap));
    // A picture larger than the box gets a negative offset and overhangs equally on both sides. In
    // a box of 300 x 200, a 100 x 80 picture lands at (100, 60).
    item->position = QPoint((box.width - item->size.width) / 2, (box.height - item->size.height) / 2);
    return item;
}

// Everything appended to the returned stack moves together under the one transform, which the sine
// wave carries back and forth.
std::shared_ptr<QStackMenu> swaying(QContext& context, std::shared_ptr<QMatrixTransform> transform, float count,
                                    float secs) {
    auto menu = std::make_shared<QStackMenu>(context);
    menu->setTransform(std::move(transform), secs, std::make_shared<QInterpolator::SineWave>(count));
    return menu;
}

}  // namespace

// ControlButton::None means the screen is being opened; the other two values mean a box was tapped
// on it.
void HelpMenuMsg::onSelected(QMenus& menus) {
    if (m_controlButton == ControlButton::None) {
        menus.transform(std::make_shared<QFadeTransform>(), std::make_shared<QFadeTransform>(), FADE_DELAY_SHORT);
    } else {
        const bool joystick = m_controlButton == ControlButton::Joystick;
        // Has to come before the grid is built, because the boxes below read the mode back from
        // the world to decide which one is in use.
        m_ui.world().setControl(joystick ? SkyfrayEngine::Control::Joystick : SkyfrayEngine::Control::Rotate);
        // Stored as 1 for the joystick and 0 for rotation, matching what the world was just given.
        QSettings(getContext()).setInt(SkyfrayEngine::KEY_CONTROL, joystick ? 1 : 0);
        // The same screen replaces itself, so there is no transition.
        menus.transform(nullptr, nullptr, 0);
    }
    const Color text = HeadsUpDisplay::TEXT_COLOR;
    const QRectF safe = safeArea();
    const float width = 0.95f * safe.w;
    // Goes back to m_from, which controlBox() hands on unchanged. However often the mode is
    // switched, one step back still leaves the help screen.
    std::shared_ptr<QStackMenu> buttons = createBackMenu(menus, m_from);
    // The way on: the same screen as back, at the other corner.
    auto ok = ScreenItems::button(m_ui, ScreenImages::CONTINUE, m_from);
    ok->position =
        QPoint(static_cast<int>(safe.x + safe.w) - ok->size.width, static_cast<int>(safe.y + safe.h) - ok->size.height);
    // The assists beside the way on.
    auto assists =
        ScreenItems::button(m_ui, ScreenImages::ASSISTS, std::make_shared<AssistsMenuMsg>(m_ui, self<MenuMsg>()));
    // Leaves a quarter of its own width before the button on its right and lines up the lower
    // edges. With ok at x 700 and a width of 80, it stands at 600, ending 20 short.
    assists->position =
        QPoint(ok->position.x - assists->size.width * 5 / 4, ok->position.y + ok->size.height - assists->size.height);
    // The back button is the stack's first item; its right edge limits the lines at the bottom.
    const QRect back = buttons->itemAt(0)->rect();
    const int margin = static_cast<int>(0.01f * static_cast<float>(m_size.width));
    auto grid = std::make_shared<QGridMenu>(getContext(), margin);
    grid->setBackground(m_ui.images().pausedBackground, m_size);
    grid->append(ScreenItems::text("Help", m_ui.fonts().title.get(), text), 0);
    // The handedness is read from the settings on each build, so the text names the sides now in
    // use.
    grid->append(ScreenItems::text(MenuText::wrap(*m_ui.fonts().tinyText,
                                                  helpText(Assists::read(QSettings(getContext())).leftHanded), width),
                                   m_ui.fonts().tinyText.get(), text),
                 1);
    grid->append(ScreenItems::text("Controls", m_ui.fonts().text.get(), text), 2);
    const bool joystick = m_ui.world().control() == SkyfrayEngine::Control::Joystick;
    // Both boxes share grid row 3, and exactly one of them is marked as chosen.
    grid->append(controlBox(false, !joystick), 3);
    grid->append(controlBox(true, joystick), 3);
    // Stays empty when neither a keyboard nor a controller is in use, and the grid then gets no
    // fifth row.
    std::string ways;
    if (m_ui.keyboardUsed()) ways = KEYS_TEXT;
    const platform::Sensors* sensors = getContext().platform().sensors;
    // The platform may offer no sensors at all, so the pointer is tested first. The line break is
    // added only when the keys line comes before it.
    if (sensors && sensors->gameControllerConnected()) ways += std::string(ways.empty() ? "" : "\n") + CONTROLLER_TEXT;
    if (!ways.empty()) {
        // The last lines come down to the buttons' row: they keep between
        // the back button and the assists, centred like every row.
        const float centre = 0.5f * static_cast<float>(m_size.width);
        // Centred text reaches equally far both ways, so twice the narrower side is what fits.
        // With centre 400, the back button ending at 100, the assists at 600 and a margin of 8,
        // that is 2 * min(300, 200) - 16 = 384.
        const float room = 2 * std::min(centre - static_cast<float>(back.x + back.w),
                                        static_cast<float>(assists->position.x) - centre) -
                           2 * static_cast<float>(margin);
        grid->append(ScreenItems::text(MenuText::wrap(*m_ui.fonts().tinyText, ways, std::min(width, room)),
                                       m_ui.fonts().tinyText.get(), text),
                     4);
    }
    menus.append(grid);
    m_ui.layOutControls();
    buttons->append(ok);
    buttons->append(assists);
    menus.append(buttons);
}

// Layers the picture of the mode and a button of the same size in one stack. The box is three
// frame bitmaps wide and two high, so a 100 x 40 frame gives 300 x 80; without a frame bitmap it
// shrinks to nothing.
std::shared_ptr<QMenu> HelpMenuMsg::controlBox(bool joystick, bool chosen) {
    QContext& context = getContext();
    std::shared_ptr<QBitmap> frame = m_ui.loadPixmap(chosen ? ScreenImages::HELP_BOX_SELECTED : ScreenImages::HELP_BOX);
    const QSize box = frame ? QSize(3 * frame->w, 2 * frame->h) : QSize(0, 0);
    auto menu = std::make_shared<QStackMenu>(context);
    const float scale = ScreenImages::HELP_PICTURE_SCALE;
    if (!joystick) {
        auto rotate = std::make_shared<QMatrixTransform>();
        rotate->setRotate(-5);
        // Only the picture goes into the swaying stack. The button is appended to the outer menu,
        // so frame and label stand still.
        auto sway = swaying(context, rotate, 10000, 50000);
        sway->append(centred(m_ui.loadPixmap(ScreenImages::HELP_ROTATE, scale), box));
        menu->append(sway);
    } else {
        menu->append(centred(m_ui.loadPixmap(ScreenImages::HELP_JOYSTICK, scale), box));
        // The knob wanders about the stick: two slow swings of different lengths.
        auto pan = [](float x, float y) {
            auto transform = std::make_shared<QMatrixTransform>();
            transform->setPan(x, y);
            return transform;
        };
        // The knob lies in inner and inner lies in outer, so both pans act on it, while the
        // joystick picture stays fixed in menu. The unequal durations for the same count keep the
        // two swings from running in step.
        auto outer = swaying(context, pan(0.02f, -0.2f), 5000, 69000);
        auto inner = swaying(context, pan(0.2f, 0.1f), 5000, 67000);
        inner->append(centred(m_ui.loadPixmap(ScreenImages::HELP_JOYSTICK_KNOB, scale), box));
        outer->append(inner);
        menu->append(outer);
    }
    // Stays null for the mode in use, which leaves that button with nothing to select.
    std::shared_ptr<QMenuMsg> msg;
    if (!chosen)
        msg = std::make_shared<HelpMenuMsg>(m_ui, joystick ? ControlButton::Joystick : ControlButton::Rotate, m_from);
    // Both boxes read as choices: the one in use says so, the other invites a tap.
    const std::string label = std::string(joystick ? "Joystick" : "Rotate") + (chosen ? "\nin use" : "\ntap to use");
    auto button = std::make_shared<QButtonMenuItem>(std::move(msg), frame, label, m_ui.fonts().text.get(),
                                                    HeadsUpDisplay::TEXT_COLOR);
    // Widens the button to the whole box, so a tap on the picture counts as well as one on the
    // label.
    button->size = box;
    menu->append(button);
    // The box keeps its size even while the picture swings.
    menu->setSize(box);
    return menu;
}
