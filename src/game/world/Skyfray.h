#pragma once

#include <array>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "framework/menus/QMenuNotes.h"
#include "framework/menus/QMenus.h"
#include "framework/shell/QContext.h"
#include "framework/shell/QRunControl.h"
#include "game/audio/GameAudio.h"
#include "game/flight/PlayerFlight.h"
#include "game/view/HeadsUpDisplay.h"
#include "game/view/InterfaceImages.h"
#include "game/view/SceneView.h"
#include "game/view/TouchControls.h"
#include "game/world/ReadableSizes.h"
#include "game/world/SkyfrayEngine.h"

class QAccelerometer;
class QBitmap;
class QBitmapFont;
class GameMenuMsg;
class QPageMenu;
class QSettings;

// The application: the world and the mission flow run tick by tick, the
// screens, notes and sound around them. The mission view is three parts it
// owns: the scene, the heads-up display over it and the touch controls.
class Skyfray : public SkyfrayEngine, public QRunControl, public PlayerFlight::Landing {
public:
    static constexpr float FAR_BLOCKS_SPEED_MUL = 0.25f;

    enum ButtonId { ButtonIdMenu = 0, ButtonIdSlow, ButtonIdBomb, ButtonIdGun, ButtonIdTurn, ButtonIdNone };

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

    // SkyfrayEngine.
    void vibrate(float size) override;
    void playSound(const std::string& soundName, Obj* obj) override;
    bool loadMission() override;
    bool loadMission(const std::string& filename) override;
    void showMessage(const std::string& msg, bool longTime) override;
    void setFailed(const std::string& endText) override;

    void loadContent();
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
    // The font of the layout, or a blank one keeping its line height when
    // its image is missing or unreadable (named in the log once).
    std::unique_ptr<QBitmapFont> loadFont(const FontLayout& layout);
    std::shared_ptr<QBitmap> loadPixmap(const std::string& name, float scale = 1);
    std::shared_ptr<QBitmap> loadUiPixmap(const std::string& name, float scale = 1);
    // An interface image a finger taps: as loadUiPixmap, but enlarged where
    // its smaller side would be under the touch size of this screen.
    std::shared_ptr<QBitmap> loadTouchPixmap(const std::string& name, float scale = 1);
    void startGame();
    // The mission a run asked for (--mission): loaded and flown at once,
    // without the screens; a mission that does not load ends the run.
    bool startMission();
    void onReturnToCampaign();
    // The sound switch of the screens, stored at once in "sounds".
    void setAudioEnabled(bool on);
    bool isAudioEnabled() const;
    // The about button: the build's web page, in the platform's browser.
    void openAboutPage();
    // A test build's pause menu hands back a whole, fully armed plane.
    void repairAndReloadPlayer();

    // The review prompt (game/services/SkyfrayReview.cpp): missions counted
    // under id + version until the review of this version is requested.
    static constexpr const char* KEY_REVIEW_VERSION = "REVIEW_VERSION";
    static constexpr const char* REVIEW_MISSION_COMPLETED_COUNT = "REVIEW_MISSION_COMPLETED_COUNT";
    int reviewCount(const std::string& id, int inc = 0);
    void requestReview(const std::string& id, int limit);
    AirplaneObj* getPlayer() const { return m_player; }
    int getStarStatus(int i);

    // The pause menu, while a mission is flown.
    void openPauseMenu();
    // True while a screen is up: the keys then hold no buttons.
    bool menusShown() const { return !m_menus.isEmpty(); }
    // The class name of the screen on show ("GameMenuMsg"), or "".
    std::string shownScreen() const;
    // The pause or result screen on show, or null.
    GameMenuMsg* shownGameMenu() const;
    // Flies the mission again, through its start screen.
    void restartMission();

    // QRunControl.
    std::string stateLine(int frame) override;
    // Live objects whose position or angle (or the player's speed) is not a number.
    int nonFiniteObjs();
    // The state line's menu fields: the screen, whether it is still moving, its touchable items.
    void writeMenus(std::ostream& out);

    int m_tickCount = 0;
    // The menu stack and the notes over everything, ticked every tick and
    // drawn after the mission view.
    QMenus m_menus{QContext::instance()};
    QMenuNotes m_messages{nullptr, HeadsUpDisplay::TEXT_COLOR};
    // A note's capitals: at least this share of the screen's height.
    static constexpr float NOTE_CAPITALS = 0.028f;
    GameAudio m_audio{*this};
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<QAccelerometer> m_acc;
    int m_shakeTicks = 0;
    int m_shakeLength = 0;
    std::unique_ptr<QBitmapFont> textFont, tinyTextFont, titleFont, numbersFont;
    // The least text and touch sizes of this screen.
    ReadableSizes readable;
    // A key has been pressed in this run.
    bool keyboardUsed = false;
    std::unique_ptr<QBitmapFont> hintFont;

    // Shared content, loaded once.
    bool m_contentLoaded = false;
    InterfaceImages m_images;
    // The campaign map's page menu built last, while a screen holds it.
    std::weak_ptr<QPageMenu> mapMenu;

    // The mission view.
    SceneView m_scene{*this};
    HeadsUpDisplay m_hud{*this};
    TouchControls m_controls{*this};
    // The player's flight, steered by the controls above.
    PlayerFlight m_flight{*this, m_controls, m_messages, *this};

private:
    void runTicks(int ticks, float secs);
    // The plane stopped on the home base with the mission accomplished.
    void onLandedAccomplished() override;
    // Puts the note on show where it covers nothing the player must see, on
    // its plate and large enough to read.
    void placeNotes();
    bool parseMission(const std::string& text, int& campaign, int& pageMission) const;
    bool hasContent(const std::string& filename);
    // A requested mission the content does not have: the campaign map.
    void openMapInstead(const std::string& requested);
    std::string runnerMissionString() const;

    std::vector<std::string> m_failedFontImages;  // of this view's fonts
};
