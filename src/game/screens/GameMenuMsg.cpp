/*
 * Builds the menu shown before, during and after a mission, and the message that starts one.
 * onSelected appends up to three layers in a fixed order: the backdrop, the content with buttons
 * and status panel, and the result note if there is one. The resume message and onChanged find the
 * content by its place, index 1, so that order must hold. The chosen mission, the mission mode and
 * the page status already told live in the context and decide which buttons and notes appear.
 */
#include "game/screens/GameMenuMsg.h"

#include <algorithm>

#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QBitmapFont.h"
#include "framework/menus/QButtonMenuItem.h"
#include "framework/menus/QCompoundMenu.h"
#include "framework/menus/QFadeTransform.h"
#include "framework/menus/QGridMenu.h"
#include "framework/menus/QMatrixTransform.h"
#include "framework/menus/QMenus.h"
#include "framework/menus/QPageMenu.h"
#include "framework/menus/QStackMenu.h"
#include "game/audio/GameAudio.h"
#include "game/screens/AssistsMenuMsg.h"
#include "game/screens/CampaignMenuMsg.h"
#include "game/screens/GameStatusMenu.h"
#include "game/screens/HelpMenuMsg.h"
#include "game/screens/MethodMenuMsg.h"
#include "game/screens/MissionMenuMsg.h"
#include "game/screens/ScreenContext.h"
#include "game/screens/ScreenImages.h"
#include "game/screens/ScreenItems.h"
#include "game/view/HeadsUpDisplay.h"
#include "game/view/InterfaceFonts.h"
#include "game/view/InterfaceImages.h"
#include "game/view/ReadableSizes.h"
#include "game/world/Config.h"
#include "game/world/SkyfrayEngine.h"

namespace {

std::shared_ptr<QMatrixTransform> zoom(float z) {
    auto transform = std::make_shared<QMatrixTransform>();
    transform->setZoom(z);
    return transform;
}

// Toward zero, as the layout rules count.
int whole(float v) { return static_cast<int>(v); }

}  // namespace

const char* GameMenuMsg::noteText(int b) {
    switch (b) {
        case 3:
            return "Campaign is completed perfectly!\nEnjoy one more extra mission!";
        case 2:
            return "Perfect work!\nEnjoy one extra mission!";
        default:
            return "Missions are completed!\nGet all three stars for\nextra missions.";
    }
}

// The note's button opens a second End message that has this one as its origin. That second
// message takes the first branch, records the status as told and shows no note. Until then the
// status stays unrecorded, so the note would appear again.
std::shared_ptr<QMenuItem> GameMenuMsg::resultNote() {
    const int b = m_ui.progress().getCampaignPageStatus(m_ui.chosenMission().campaign, m_ui.chosenMission().page);
    if (fromAs<GameMenuMsg>()) {
        m_ui.progress().setToldPageStatus(b);  // the note has been seen
        return nullptr;
    }
    if (m_ui.progress().toldPageStatus() >= b) return nullptr;
    std::shared_ptr<QBitmap> dialog = m_ui.loadUiPixmap(ScreenImages::DIALOG);
    auto note =
        std::make_shared<QButtonMenuItem>(std::make_shared<GameMenuMsg>(m_ui, Action::End, self<MenuMsg>()), dialog,
                                          noteText(b), m_ui.fonts().text.get(), HeadsUpDisplay::TEXT_COLOR);
    // Three quarters of the width, and on a screen wider than 16:9 no more
    // than 0.6 of the height: the note covers the result, not the screen.
    int w = whole(0.75f * static_cast<float>(m_size.width));
    // On a 2000 by 1000 screen with a 600 by 300 dialog, three quarters of the width is 1500, but
    // the limit is 600 * 600 / 300 = 1200. The note becomes 1200 by 600.
    if (dialog && dialog->h > 0)
        w = std::min(w, whole(0.6f * static_cast<float>(m_size.height)) * dialog->w / dialog->h);
    // Without a usable dialog image the item keeps its own height.
    note->size = QSize(w, dialog && dialog->w > 0 ? w * dialog->h / dialog->w : note->size.height);
    note->position = QPoint((m_size.width - note->size.width) / 2, (m_size.height - note->size.height) / 2);
    return note;
}

void GameMenuMsg::onSelected(QMenus& menus) {
    const int w = m_size.width;
    if (m_action == Action::Audio) {
        // Switching the sound rebuilds this same screen, so it is done without a transition.
        m_ui.setAudioEnabled(!m_ui.isAudioEnabled());
        menus.transform(nullptr, nullptr, 0);
    } else {
        // The old screen fades out on top.
        menus.transform(std::make_shared<QFadeTransform>(), std::make_shared<QFadeTransform>(), -FADE_DELAY_SHORT);
    }
    m_ui.audio().stopAudio();
    // Called once per build, as it may record the status as told besides making the note.
    std::shared_ptr<QMenuItem> note = m_action == Action::End ? resultNote() : nullptr;

    const int campaign = m_ui.chosenMission().campaign, page = m_ui.chosenMission().page,
              mission = m_ui.chosenMission().mission;
    auto content = std::make_shared<QStackMenu>(getContext());
    const int margin = whole(0.05f * static_cast<float>(w));
    auto grid = std::make_shared<QGridMenu>(getContext(), margin);
    grid->append(ScreenItems::button(m_ui, ScreenImages::MENU,
                                     std::make_shared<CampaignMenuMsg>(m_ui, campaign, self<MenuMsg>())),
                 0);
    // A message opened from another one, such as the acknowledgement of the note, offers no
    // restart.
    if (!m_from)
        grid->append(
            ScreenItems::button(m_ui, ScreenImages::RESTART,
                                createRestartMenuMsg(m_ui, campaign, CampaignProgress::getMissionId(page, mission))),
            0);
    if (const int next = nextMission(); next >= 0)
        grid->append(
            ScreenItems::button(m_ui, ScreenImages::NEXT, std::make_shared<MissionMenuMsg>(m_ui, campaign, next)), 0);

    // True only when a running mission is interrupted. A rebuild after the sound button finds the
    // mission already paused and does not zoom again.
    if (m_ui.missionMode() == MissionMode::Play) {
        // The player paused a running mission: the menu shrinks into place.
        content->setTransform(zoom(2), FADE_DELAY_SHORT);
        m_ui.world().setMode(SkyfrayEngine::Mode::Paused);
        if (Config::mode() == Config::Mode::Test) m_ui.repairAndReloadPlayer();
    }

    auto backdrop = std::make_shared<QStackMenu>(getContext());
    backdrop->setBackground(m_ui.images().pausedBackground, m_size);
    // Must be the first layer, so that the content becomes index 1.
    menus.append(backdrop);
    content->append(grid);

    if (m_action != Action::End) {
        // The second function captures the context, not this message, so it does not rely on the
        // message still being alive.
        ScreenContext& ui = m_ui;
        auto resume = std::make_shared<MethodMenuMsg>(
            m_ui,
            [](QMenus& m) {
                // The menu grows and fades away; back belongs to the flight again.
                m.setBackKey(nullptr);
                const auto& shown = m.getMenu().getMenus();
                if (shown.size() > 1) shown[1]->setTransform(zoom(2), -FADE_DELAY_SHORT);
                m.transform(std::make_shared<QFadeTransform>(), std::make_shared<QFadeTransform>(), FADE_DELAY_SHORT);
            },
            [&ui](QMenus&) {
                // If the mission has left the paused state by now, it must not be set running by a
                // late resume.
                if (ui.missionMode() != MissionMode::Paused) return;
                ui.world().setMode(SkyfrayEngine::Mode::Play);
                ui.audio().startAudio();
            });
        grid->append(ScreenItems::button(m_ui, ScreenImages::CONTINUE, resume), 0);
        // The back key gets the same message as the continue button, so both resume alike. After
        // the end of a mission there is no flight to return to, so the key is cleared.
        menus.setBackKey(resume);
    } else {
        menus.setBackKey(nullptr);
    }

    // The buttons' row under the title; the objective rows below it keep
    // clear of the sound and help buttons at the left.
    int rowHeight = 0;
    // Row 0 holds at least the map button. The tallest button sets the row's height.
    for (const auto& item : grid->m_items[0]) rowHeight = std::max(rowHeight, item->rect().h);
    std::shared_ptr<QBitmapMenuItem> sound, help;
    if (m_action != Action::End) {
        sound = ScreenItems::button(m_ui, m_ui.isAudioEnabled() ? ScreenImages::AUDIO_ON : ScreenImages::AUDIO_OFF,
                                    std::make_shared<GameMenuMsg>(m_ui, Action::Audio, m_from));
        help =
            ScreenItems::button(m_ui, ScreenImages::HELP,
                                std::make_shared<HelpMenuMsg>(m_ui, HelpMenuMsg::ControlButton::None, self<MenuMsg>()));
    }
    // Sound and help are made together, so testing one covers both.
    const QSize side =
        sound ? QSize(std::max(sound->size.width, help->size.width), std::max(sound->size.height, help->size.height))
              : QSize(0, 0);
    const GameStatusMenu::Layout layout = GameStatusMenu::layout(m_ui, rowHeight, side);
    // The grid is one margin taller than the row at top and bottom, so it is moved up by a margin
    // to put the buttons at buttonsTop. Coordinates are calculated last, after size, position and
    // all buttons are set.
    grid->setSize(QSize(w, rowHeight + 2 * margin));
    grid->position = QPoint(0, layout.buttonsTop - margin);
    grid->calculateCoordinates();
    content->append(std::make_shared<GameStatusMenu>(m_ui, true, layout));
    if (sound) {
        // Help takes the top of the side column and sound the bottom. This must come before
        // assistsButton, which is given sound's y.
        sound->position = QPoint(layout.side.x, layout.side.y + layout.side.h - sound->size.height);
        help->position = QPoint(layout.side.x, layout.side.y);
        content->append(sound);
        content->append(help);
        content->append(assistsButton(layout.side.x, sound->position.y));
    }
    menus.append(content);
    if (note) {
        auto top = std::make_shared<QStackMenu>(getContext());
        top->append(note);
        menus.append(top);
    }
}

std::shared_ptr<QMenuItem> GameMenuMsg::assistsButton(int sideX, int y) {
    // In the mirror image of the sound button's place, at the right.
    auto button =
        ScreenItems::button(m_ui, ScreenImages::ASSISTS, std::make_shared<AssistsMenuMsg>(m_ui, self<MenuMsg>()));
    const QRectF safe = safeArea();
    // Mirrors about the middle of the safe area. With a safe area from 40 to 960, sideX 60 and a
    // button 100 wide, x is 1000 - 60 - 100 = 840, so both sides keep a gap of 20.
    button->position = QPoint(whole(2 * safe.x + safe.w) - sideX - button->size.width, y);
    return button;
}

int GameMenuMsg::nextMission() {
    const int campaign = m_ui.chosenMission().campaign, page = m_ui.chosenMission().page,
              mission = m_ui.chosenMission().mission;
    const int next = m_ui.progress().getNextMissionId(page, mission);
    if (next < 0 || m_ui.missionMode() != MissionMode::Completed) return -1;
    // The mission must also have a status above 0: one that was merely started does not open the
    // next.
    return m_ui.progress().getMissionStatus(campaign, CampaignProgress::getMissionId(page, mission)) > 0 ? next : -1;
}

// Removes the zoom from the content, so that it stays at its natural size.
void GameMenuMsg::onChanged(QMenus& menus) {
    const auto& shown = menus.getMenu().getMenus();
    if (shown.size() > 1) shown[1]->setTransform(nullptr, 0);
}

// The ids are copied into the first function, but the context is held by reference and must
// outlive the message. The first function shows the loading picture and sets the mission; the
// second starts the game.
std::shared_ptr<MethodMenuMsg> GameMenuMsg::createRestartMenuMsg(ScreenContext& ui, int campaignId, int missionId) {
    return std::make_shared<MethodMenuMsg>(
        ui,
        [&ui, campaignId, missionId](QMenus& menus) {
            menus.transform(std::make_shared<QFadeTransform>(), nullptr, FADE_DELAY_SHORT);
            menus.setBackKey(nullptr);
            ui.world().setMission(campaignId, missionId);
            // The map may still carry the transform it rose with. The lock gives null when the map
            // no longer exists.
            if (std::shared_ptr<QPageMenu> map = ui.mapMenu().lock()) map->setTransform(nullptr, 0);
            auto loading = std::make_shared<QStackMenu>(ui.shell());
            loading->setBackground(QBitmap::load(ScreenImages::END, platform::WrapMode::Clamp), ui.screenSize());
            menus.append(loading);
        },
        [&ui](QMenus&) {
            ui.audio().playMusic(false);
            ui.startGame();
        });
}
