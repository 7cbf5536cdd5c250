#pragma once

#include <array>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/QContext.h"
#include "framework/menus/QMenuNotes.h"
#include "framework/menus/QMenus.h"
#include "framework/shell/QRunControl.h"
#include "game/audio/GameAudio.h"
#include "game/flight/FlightHints.h"
#include "game/flight/PlayerFlight.h"
#include "game/screens/ScreenContext.h"
#include "game/view/ControlCommands.h"
#include "game/view/FlightView.h"
#include "game/view/HeadsUpDisplay.h"
#include "game/view/InterfaceFonts.h"
#include "game/view/InterfaceImages.h"
#include "game/view/ReadableSizes.h"
#include "game/view/SceneView.h"
#include "game/view/TouchControls.h"
#include "game/world/SkyfrayEngine.h"

class QAccelerometer;
class QBitmap;
class QBitmapFont;
class GameMenuMsg;
class QPageMenu;
class QSettings;

// The application, the composition root: it owns the world and the mission
// flow run tick by tick (the player's flight), the screens, notes and sound
// around them, and the mission view (the scene, the heads-up display over it
// and the touch controls). The view reads it as a FlightView, the controls
// ask it for ControlCommands, and the screens see it as their ScreenContext;
// those answers are private here, reached through the interfaces.
class Skyfray : public SkyfrayEngine,
                public QRunControl,
                public PlayerFlight::Landing,
                public FlightView,
                public ControlCommands,
                public ScreenContext {
public:
    Skyfray();
    ~Skyfray() override;

    // QGameApp.
    void onCreated() override;
    void onViewCreated() override;
    void onTick(int ticks) override;
    void onStateChanged(bool running) override;
    void onTouch(int index, QTouchType eventType, float x, float y) override;
    void draw(QPainter& painter) override;
    bool onBack() override;

    // The world's sound, shake and notes, and the mission flow around a load.
    void vibrate(float size) override;
    void playSound(const std::string& soundName, Obj* obj) override;
    bool loadMission() override;
    bool loadMission(const std::string& filename) override;
    void showMessage(const std::string& msg, bool longTime) override;
    void setFailed(const std::string& endText) override;

    // QRunControl.
    std::string stateLine(int frame) override;

    // One interface font as the view asks for it.
    struct FontLayout {
        std::string image;
        int rows;
        std::string chars;
        float scale;
        float baseline;
        // The glyph cell's height in the image as the content ships it: the
        // line height a font keeps when its image fails to load.
        int cellHeight;
    };
    // The interface fonts at the size factor f (UI scale times screen
    // scale): text, small text, titles, numbers.
    static std::array<FontLayout, 4> fontLayouts(float f);
    // The share of a line that the capitals of the text and the title fonts
    // fill, outline included: a hair under what their images measure.
    static constexpr float TEXT_CAPITALS_SHARE = 0.64f;
    static constexpr float TITLE_CAPITALS_SHARE = 0.57f;
    // A note's capitals: at least this share of the screen's height.
    static constexpr float NOTE_CAPITALS = 0.028f;

    // The content the screens and the missions share, loaded once; false
    // when it cannot be read and the game closes.
    bool loadContent() override;
    // The mission a run asked for (--mission): loaded and flown at once,
    // without the screens; a mission that does not load ends the run.
    bool startMission();

    // The review prompt (game/services/SkyfrayReview.cpp): missions counted
    // under id + version until the review of this version is requested.
    static constexpr const char* KEY_REVIEW_VERSION = "REVIEW_VERSION";
    static constexpr const char* REVIEW_MISSION_COMPLETED_COUNT = "REVIEW_MISSION_COMPLETED_COUNT";
    int reviewCount(const std::string& id, int inc = 0);
    void requestReview(const std::string& id, int limit);

    // The class name of the screen on show ("GameMenuMsg"), or "".
    std::string shownScreen() const;

    // The screen's size, the mission record and the stored progress: the
    // engine's, and what the screens ask.
    QSize screenSize() const override { return SkyfrayEngine::screenSize(); }
    MissionRecord& mission() override { return SkyfrayEngine::mission(); }
    CampaignProgress& progress() override { return SkyfrayEngine::progress(); }

    // The parts it is composed of, for the runner's tools and the tests.
    TouchControls& controls() { return m_controls; }
    QMenus& menus() { return m_menus; }
    QMenuNotes& notes() { return m_messages; }
    SceneView& scene() { return m_scene; }
    HeadsUpDisplay& hud() { return m_hud; }

private:
    // ScreenContext: what the screens ask.
    void startGame() override;
    void onReturnToCampaign() override;
    void setAudioEnabled(bool on) override;
    bool isAudioEnabled() const override;
    void openAboutPage() override;
    void repairAndReloadPlayer() override;
    void quit() override { close(); }
    std::weak_ptr<QPageMenu>& mapMenu() override { return m_mapMenu; }
    GameAudio& audio() override { return m_audio; }
    bool keyboardUsed() const override { return m_keyboardUsed; }
    void layOutControls() override { m_controls.loadButtons(); }
    const ReadableSizes& readable() const override { return m_readable; }
    Assists& assists() override { return m_flight.assists(); }
    bool aimAssisted() const override { return m_flight.aimAssisted(); }
    void setAimAssistSetting(int setting) override { m_flight.setAimAssistSetting(setting); }
    QContext& shell() override { return *context(); }
    ChosenMission chosenMission() const override { return {getCampaignId(), getPageId(), getMissionId()}; }
    MissionMode missionMode() const override { return mode(); }
    const MissionObjectives& missionObjectives() override { return objectives(); }
    int missionStarCount() override { return stars(); }

    // FlightView (and ScreenContext): what the view and the screens read.
    SkyfrayEngine& world() override { return *this; }
    const InterfaceFonts& fonts() const override { return m_fonts; }
    const InterfaceImages& images() const override { return m_images; }
    ImageLoader imageLoader() const override { return ImageLoader{worldScale(), uiScale(), m_readable.touch}; }
    int tickCount() const override { return m_tickCount; }
    Shake shake() const override { return Shake{m_shakeTicks, m_shakeLength}; }
    int starStatus(int star) override;
    const Assists& assists() const override { return m_flight.assists(); }

    // ControlCommands: what the controls and keys ask.
    // The pause menu, while a mission is flown.
    void openPauseMenu() override;
    bool menusShown() const override { return !m_menus.isEmpty(); }
    void resumeSound() override { m_audio.startAudio(); }
    QAccelerometer* accelerometer() override { return m_acc.get(); }
    // Flies the mission again, through its start screen.
    void restartMission() override;

    // PlayerFlight::Landing: the plane stopped on the home base with the
    // mission accomplished.
    void onLandedAccomplished() override;

    void runTicks(int ticks, float secs);
    // The font of the layout, or a blank one keeping its line height when
    // its image is missing or unreadable (named in the log once).
    std::unique_ptr<QBitmapFont> loadFont(const FontLayout& layout);
    // Puts the note on show where it covers nothing the player must see, on
    // its plate and large enough to read.
    void placeNotes();
    bool parseMission(const std::string& text, int& campaign, int& pageMission) const;
    bool hasContent(const std::string& filename);
    // A requested mission the content does not have: the campaign map.
    void openMapInstead(const std::string& requested);
    std::string runnerMissionString() const;
    // Live objects whose position or angle (or the player's speed) is not a number.
    int nonFiniteObjs();
    // The state line's menu fields: the screen, whether it is still moving, its touchable items.
    void writeMenus(std::ostream& out);

    int m_tickCount = 0;
    // The menu stack and the notes over everything, ticked every tick and
    // drawn after the mission view.
    QMenus m_menus{QContext::instance()};
    QMenuNotes m_messages{nullptr, HeadsUpDisplay::TEXT_COLOR};
    GameAudio m_audio{*this};
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<QAccelerometer> m_acc;
    int m_shakeTicks = 0;
    int m_shakeLength = 0;
    InterfaceFonts m_fonts;
    std::vector<std::string> m_failedFontImages;  // of this view's fonts
    // The least text and touch sizes of this screen.
    ReadableSizes m_readable;
    // A key has been pressed in this run.
    bool m_keyboardUsed = false;

    // Shared content, loaded once.
    bool m_contentLoaded = false;
    InterfaceImages m_images;
    // The campaign map's page menu built last, while a screen holds it.
    std::weak_ptr<QPageMenu> m_mapMenu;

    // The mission view.
    SceneView m_scene{*this, m_hud, m_controls};
    HeadsUpDisplay m_hud{*this};
    TouchControls m_controls{*this, *this};
    // The player's flight, steered by the controls above.
    PlayerFlight m_flight{*this, m_controls, m_messages, *this};
};
