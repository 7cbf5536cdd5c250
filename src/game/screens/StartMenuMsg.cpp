/*
 * Runs the splash screen and decides where the game goes from it. Selecting it queues a plain
 * background, a timed wait and the same background with the logo; once that transition has
 * finished, onChanged() loads the shared content and selects the main menu, or in test mode a
 * mission.
 */
#include "game/screens/StartMenuMsg.h"
#include "game/progress/CampaignProgress.h"

#include "framework/graphics/QBitmap.h"
#include "framework/menus/QMatrixTransform.h"
#include "framework/menus/QMenus.h"
#include "framework/menus/QStackMenu.h"
#include "framework/shell/QSettings.h"
#include "game/audio/GameAudio.h"
#include "game/screens/MainMenuMsg.h"
#include "game/screens/MissionMenuMsg.h"
#include "game/screens/ScreenContext.h"
#include "game/screens/ScreenImages.h"
#include "game/screens/ScreenItems.h"
#include "game/view/InterfaceFonts.h"
#include "game/view/InterfaceImages.h"
#include "game/view/ReadableSizes.h"
#include "game/world/Config.h"

void StartMenuMsg::onSelected(QMenus& menus) {
    // Both menus share this one bitmap, so only the logo differs between them.
    std::shared_ptr<QBitmap> background = QBitmap::load(ScreenImages::SPLASH_BG, platform::WrapMode::Clamp);
    auto plain = std::make_shared<QStackMenu>(getContext());
    plain->setBackground(background, m_size);
    menus.append(plain);
    // A transform that changes nothing: the screen only waits.
    const bool test = Config::mode() == Config::Mode::Test;
    // Test mode cuts the wait to a hundredth of a second.
    menus.transform(std::make_shared<QMatrixTransform>(), nullptr, test ? 0.01f : SPLASH_SECS);
    auto withLogo = std::make_shared<QStackMenu>(getContext());
    withLogo->setBackground(background, m_size);
    std::shared_ptr<QBitmap> logo = m_ui.loadUiPixmap(ScreenImages::SPLASH_LOGO, ScreenImages::SPLASH_LOGO_SCALE);
    // If the logo did not load, the second menu shows the background alone.
    if (logo)
        withLogo->append(ScreenItems::image(
            logo, nullptr,
            QPoint((m_size.width - static_cast<int>(logo->w)) / 2, (m_size.height - static_cast<int>(logo->h)) / 2)));
    menus.append(withLogo);
}

void StartMenuMsg::onChanged(QMenus& menus) {
    // Loading comes before any selection, since the next screens rely on this content.
    if (!m_ui.loadContent()) return;  // the game is closing
    if (Config::mode() != Config::Mode::Test) {
        menus.selectMenu(std::make_shared<MainMenuMsg>(m_ui, MainMenuMsg::Action::None, self<MenuMsg>()));
        return;
    }
    // A test build opens every mission and goes straight to the last one.
    const int campaign = m_ui.chosenMission().campaign;
    // Ten pages of ten missions, 100 statuses in all.
    for (int page = 0; page < 10; ++page)
        for (int mission = 0; mission < 10; ++mission)
            m_ui.progress().setMissionStatus(campaign, CampaignProgress::getMissionId(page, mission), 7);
    const int last = QSettings(getContext()).getInt(CampaignProgress::KEY_LAST_MISSION, 0);
    // A negative stored mission falls back to 0, as does an unset one.
    menus.selectMenu(std::make_shared<MissionMenuMsg>(m_ui, 0, last < 0 ? 0 : last));
}
