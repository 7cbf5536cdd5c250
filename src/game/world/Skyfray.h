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
#include "game/view/HeadsUpDisplay.h"
#include "game/view/InterfaceImages.h"
#include "game/view/SceneView.h"
#include "game/view/TouchControls.h"
#include "game/world/Assists.h"
#include "game/world/FlightHints.h"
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
class Skyfray : public SkyfrayEngine, public QRunControl {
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
    // The player's guns are aimed a little toward the targets (AimAssist).
    bool aimAssisted() const;

    // The review prompt (game/services/SkyfrayReview.cpp): missions counted
    // under id + version until the review of this version is requested.
    static constexpr const char* KEY_REVIEW_VERSION = "REVIEW_VERSION";
    static constexpr const char* REVIEW_MISSION_COMPLETED_COUNT = "REVIEW_MISSION_COMPLETED_COUNT";
    int reviewCount(const std::string& id, int inc = 0);
    void requestReview(const std::string& id, int limit);
    void onPlayerStopped(float secs);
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
    // Ticks the player has spent in the water in a row.
    int m_ditchedTicks = 0;
    // Ticks the player has stood with an empty tank away from the home base.
    int m_strandedTicks = 0;
    FlightHints m_hints;
    // Where the player stopped once the mission was over.
    std::optional<float> m_brakedX;
    // Ticks flown in this mission, and where the player stood at its start.
    int m_missionTicks = 0;
    struct Start {
        PointF3 pos;
        float angle = 0;
        float direction = 1;
    } m_playerStart;
    // How long a mission with the "tutorial" option forgives a lost plane.
    static constexpr int TUTORIAL_SECONDS = 60;
    // The stored aim assist switch, read as a mission starts: -1 unset.
    int m_aimAssistSetting = -1;
    // The player's assists, and those used in this mission.
    Assists m_assists;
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

private:
    void runTicks(int ticks, float secs);
    // Puts the note on show where it covers nothing the player must see, on
    // its plate and large enough to read.
    void placeNotes();
    // The undercarriage near the bases; the index of the base the player is
    // coming down to, or -1.
    int approachBases(const PointF3& p, float secs);
    // The first flights' lessons, once a batch.
    void teach(int nearBase);
    // The player's bottom and squared speed (reference pixels a tick) as
    // the tick began.
    struct PlayerContact {
        float bottom;
        float s2;
        bool onGround;
    };
    // Below this squared speed (reference pixels a tick) a plane on the
    // ground only crawls.
    static constexpr float CRAWLING_SPEED2 = 1;
    static constexpr int STRANDED_SECONDS = 2;
    // True once the plane has crawled on the ground with an empty tank away
    // from the home base for STRANDED_SECONDS.
    bool isStranded(const PlayerContact& contact);
    void holdBraked(AirplaneObj& player);
    // The plane, whole and full, where it stood at the start.
    void putBackOnRunway();
    PlayerContact tickPlayer(float secs);
    void checkPlayer(const PlayerContact& contact);
    bool parseMission(const std::string& text, int& campaign, int& pageMission) const;
    bool hasContent(const std::string& filename);
    // A requested mission the content does not have: the campaign map.
    void openMapInstead(const std::string& requested);
    std::string runnerMissionString() const;

    std::vector<std::string> m_failedFontImages;  // of this view's fonts
};
