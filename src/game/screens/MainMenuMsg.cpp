/*
 * Builds the main menu and carries out the switches that sit on it. The sound and render detail
 * buttons select a new MainMenuMsg with an Action; its onSelected() changes the setting and then
 * builds the menu again, which is how the buttons come to show the new state. The start screen and
 * scenery are handed from the previous message to the next, so their motion is not restarted. The
 * back key leads to showExitQuestion(), whose No answer is again a rebuild of this menu.
 */
#include "game/screens/MainMenuMsg.h"

#include <algorithm>

#include "framework/core/QContext.h"
#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QBitmapFont.h"
#include "framework/menus/QButtonMenuItem.h"
#include "framework/menus/QFadeTransform.h"
#include "framework/menus/QGridMenu.h"
#include "framework/menus/QInterpolator.h"
#include "framework/menus/QMatrixTransform.h"
#include "framework/menus/QMenus.h"
#include "framework/menus/QPageMenu.h"
#include "framework/menus/QStackMenu.h"
#include "framework/menus/QTextBitmapMenuItem.h"
#include "framework/shell/QSettings.h"
#include "game/audio/GameAudio.h"
#include "game/screens/CampaignMenuMsg.h"
#include "game/screens/MainMenuScenery.h"
#include "game/screens/MethodMenuMsg.h"
#include "game/screens/ScreenContext.h"
#include "game/screens/ScreenImages.h"
#include "game/screens/ScreenItems.h"
#include "game/screens/StartMenuMsg.h"
#include "game/screens/StartScreen.h"
#include "game/view/HeadsUpDisplay.h"
#include "game/view/InterfaceFonts.h"
#include "game/view/InterfaceImages.h"
#include "game/view/ReadableSizes.h"
#include "game/view/RenderDetailSetting.h"
#include "game/world/Config.h"

namespace {

constexpr Color VERSION_COLOR{0.6156863f, 0.7137255f, 0.7882353f, 1};

}  // namespace

// Asks the platform's host for the version and falls back on the built-in one when there is no
// host.
std::string MainMenuMsg::getVersion() {
    const platform::Host* host = getContext().platform().host;
    return host ? host->version() : Config::VERSION;
}

// Applies the action first, then picks the transition by the screen the player came from, and
// finally assembles the menu from back to front.
void MainMenuMsg::onSelected(QMenus& menus) {
    const int w = m_size.width;
    if (m_action == Action::Audio) {
        m_ui.setAudioEnabled(!m_ui.isAudioEnabled());
        menus.transform(nullptr, std::make_shared<QFadeTransform>(), 0);
    } else if (m_action == Action::RenderDetail) {
        QSettings settings(getContext());
        // Steps on from the stored level. renderDetailButton() reads the settings again further
        // down, so its label already names the new one.
        RenderDetailSetting::choose(&settings, getContext(),
                                    RenderDetailSetting::next(RenderDetailSetting::stored(&settings)));
        menus.transform(nullptr, std::make_shared<QFadeTransform>(), 0);
    } else if (fromAs<CampaignMenuMsg>()) {
        // Coming back from the campaign, the two screens pan with opposite signs.
        menus.transform(getPanTransform(-1), getPanTransform(1), FADE_DELAY_SHORT);
    } else if (fromAs<StartMenuMsg>()) {
        auto grow = std::make_shared<QMatrixTransform>();
        grow->setZoom(1.2f);
        menus.transform(std::make_shared<QFadeTransform>(), grow, FADE_DELAY_LONG);
    } else {
        // Reached, among other ways, by answering No to the exit question.
        menus.transform(nullptr, std::make_shared<QFadeTransform>(), 0);
    }
    // After the switch, so that sound switched back on starts the music again.
    m_ui.audio().playMusic(true);
    // The planes fly on, and the clouds drift on, through rebuilds of this
    // menu.
    auto* previous = fromAs<MainMenuMsg>();
    // The previous message has a start screen only if its own onSelected() has run, hence the
    // second test. The pointer is shared, so old and new menu hold the same object for a while.
    if (previous && previous->m_startScreen)
        m_startScreen = previous->m_startScreen;
    else
        m_startScreen = std::make_shared<StartScreen>(m_ui, getContext());
    if (previous && previous->m_scenery)
        m_scenery = previous->m_scenery;
    else
        m_scenery = std::make_shared<MainMenuScenery>();

    using Side = MainMenuSceneryLayer::Side;
    // Two layers draw one shared scenery, with the start screen and its planes appended between
    // them.
    menus.append(std::make_shared<MainMenuSceneryLayer>(getContext(), m_scenery, Side::Behind));
    menus.append(m_startScreen);
    menus.append(std::make_shared<MainMenuSceneryLayer>(getContext(), m_scenery, Side::InFront));

    auto front = std::make_shared<QStackMenu>(getContext());
    auto version = ScreenItems::text("Version " + getVersion(), m_ui.fonts().tinyText.get(), VERSION_COLOR);
    // The buttons keep to the part of the screen that corners and cut-outs
    // leave free.
    const QRectF safe = safeArea();
    const float bottom = safe.y + safe.h;
    auto sound = ScreenItems::button(m_ui, m_ui.isAudioEnabled() ? ScreenImages::AUDIO_ON : ScreenImages::AUDIO_OFF,
                                     std::make_shared<MainMenuMsg>(m_ui, Action::Audio, self<MenuMsg>()));
    // Half the button's own size in from the left and bottom edges: an 80 x 60 button with bottom
    // at 480 and safe.x 0 goes to (40, 390).
    sound->position = QPoint(static_cast<int>(safe.x + 0.5f * static_cast<float>(sound->size.width)),
                             static_cast<int>(bottom - 1.5f * static_cast<float>(sound->size.height)));
    front->append(sound);
    // Takes its place from the sound button, so that one must have been positioned already.
    front->append(renderDetailButton(*sound));
    // The callbacks capture the context rather than this message, so they do not depend on the
    // message still existing.
    ScreenContext& ui = m_ui;
    auto about = ScreenItems::button(m_ui, ScreenImages::ABOUT,
                                     std::make_shared<MethodMenuMsg>(m_ui, [&ui](QMenus&) { ui.openAboutPage(); }),
                                     ScreenImages::ABOUT_SCALE);
    // Five quarters of the height up from the bottom leave a quarter free below: a height of 60
    // gives 15.
    about->position = QPoint((w - about->size.width) / 2, static_cast<int>(bottom) - 5 * about->size.height / 4);
    front->append(about);
    // The version in the bottom-right corner, whole however large the text.
    const int margin = static_cast<int>(0.02f * static_cast<float>(w));
    version->position = QPoint(static_cast<int>(safe.x + safe.w) - version->size.width - margin,
                               static_cast<int>(bottom) - version->size.height - margin);
    front->append(version);
    menus.append(front);

    auto grid = std::make_shared<QGridMenu>(getContext(), static_cast<int>(0.01f * static_cast<float>(w)));
    grid->append(ScreenItems::image(m_ui.loadUiPixmap(ScreenImages::LOGO)), 0);
    grid->append(
        ScreenItems::button(m_ui, ScreenImages::CONTINUE, std::make_shared<CampaignMenuMsg>(m_ui, 0, self<MenuMsg>())),
        1);
    menus.append(grid);

    // The map zooms out as it leaves.
    if (std::shared_ptr<QPageMenu> map = m_ui.mapMenu().lock()) map->setTransform(getMapTransform(false), -0.8f);
    // The handle is weak, so clearing it destroys nothing. It keeps later rebuilds of this menu
    // from finding the map and starting its zoom again.
    m_ui.mapMenu().reset();

    // The closure holds a shared pointer, which keeps this message alive for as long as the back
    // key may call it.
    auto main = self<MainMenuMsg>();
    menus.setBackKey(std::make_shared<MethodMenuMsg>(m_ui, [main](QMenus& m) { main->showExitQuestion(m); }));
}

std::shared_ptr<QMenuItem> MainMenuMsg::renderDetailButton(const QBitmapMenuItem& beside) {
    const QSettings settings(getContext());
    auto button = std::make_shared<QButtonMenuItem>(
        std::make_shared<MainMenuMsg>(m_ui, Action::RenderDetail, self<MenuMsg>()),
        m_ui.loadPixmap(ScreenImages::HELP_BOX), RenderDetailSetting::label(RenderDetailSetting::stored(&settings)),
        m_ui.fonts().text.get(), HeadsUpDisplay::TEXT_COLOR);
    // As tall as the sound switch beside it, and never under a thumb's size.
    button->size.height =
        std::max({button->size.height, beside.size.height, static_cast<int>(m_ui.readable().touch + 1)});
    // A third of the neighbour's width away and centred on it vertically. Beside an 80 x 60 button
    // at (40, 390), a 72 high one goes to x 40 + 80 + 26 = 146 and y 390 - 6 = 384, reaching out
    // equally above and below.
    button->position = QPoint(beside.position.x + beside.size.width + beside.size.width / 3,
                              beside.position.y + (beside.size.height - button->size.height) / 2);
    return button;
}

// Lays a dimmed background and a grid with the question and its two answers over the menu, which
// stays in place underneath.
void MainMenuMsg::showExitQuestion(QMenus& menus) {
    const int w = m_size.width;
    auto question = std::make_shared<QStackMenu>(getContext());
    // Only Yes and No answer: a tap beside them reaches nothing below.
    question->setModal(true);
    // The dimming has a stack of its own so that it fades in while the grid moves by a different
    // transform.
    auto dim = std::make_shared<QStackMenu>(getContext());
    dim->setBackground(m_ui.images().pausedBackground, m_size);
    dim->setTransform(std::make_shared<QFadeTransform>(), FADE_DELAY_LONG);
    question->append(dim);

    auto grid = std::make_shared<QGridMenu>(getContext(), 0);
    grid->setTransform(createButtonTransform(), FADE_DELAY_LONG,
                       std::make_shared<QInterpolator::AnticipateOvershoot>(5.0f, 5.0f));
    grid->append(std::make_shared<QTextBitmapMenuItem>(nullptr, m_ui.loadUiPixmap(ScreenImages::DIALOG), "Exit game?",
                                                       m_ui.fonts().text.get(), HeadsUpDisplay::TEXT_COLOR),
                 0);
    ScreenContext& ui = m_ui;
    // Yes takes two callbacks: the first puts up the end picture and stops the music, the second
    // quits.
    auto yes = ScreenItems::button(
        m_ui, ScreenImages::YES,
        std::make_shared<MethodMenuMsg>(
            m_ui,
            [&ui](QMenus& m) {
                m.transform(std::make_shared<QFadeTransform>(), nullptr, FADE_DELAY_LONG);
                // With the end picture up, the back key must no longer lead to the menu or the
                // question.
                m.setBackKey(nullptr);
                auto end = std::make_shared<QStackMenu>(ui.shell());
                end->setBackground(QBitmap::load(ScreenImages::END, platform::WrapMode::Clamp), ui.screenSize());
                m.append(end);
                ui.audio().playMusic(false);
            },
            [&ui](QMenus&) { ui.quit(); }));
    // Carries no action and names this message as its origin, so selecting it rebuilds the menu
    // with the same start screen and scenery.
    auto stay = std::make_shared<MainMenuMsg>(m_ui, Action::None, self<MenuMsg>());
    auto no = ScreenItems::button(m_ui, ScreenImages::NO, stay);
    grid->append(yes, 1);
    grid->append(no, 1);
    // The two answers stand apart.
    const int apart = static_cast<int>(0.1f * static_cast<float>(w));
    // Each answer moves a tenth of the screen's width outwards, so on a width of 800 the space
    // between them grows by 160.
    yes->position.x -= apart;
    no->position.x += apart;
    question->append(grid);
    menus.append(question);
    // While the question is up, the back key means No instead of asking again; the rebuilt menu
    // then sets its own back key.
    menus.setBackKey(stay);
}
