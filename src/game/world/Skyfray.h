#pragma once

#include <array>
#include <memory>
#include <string>

#include "framework/geometry/QPointF.h"
#include "framework/shell/QRunControl.h"
#include "game/models/BitmapImages.h"
#include "game/models/ObjImage.h"
#include "game/models/PackagedImageSizes.h"
#include "game/world/GameScreens.h"
#include "game/world/SkyfrayEngine.h"

class QAccelerometer;
class QSettings;

// The application: the world and the mission flow run tick by tick, the
// screens, notes and sound around them.
class Skyfray : public SkyfrayEngine, public QRunControl {
public:
    static constexpr float REFLECTION_ALPHA = 0.3f;
    static constexpr float FAR_BLOCKS_SPEED_MUL = 0.25f;
    static constexpr Color TEXT_COLOR{1, 1, 1, 1};

    enum ButtonId { ButtonIdMenu = 0, ButtonIdSlow, ButtonIdBomb, ButtonIdGun, ButtonIdTurn, ButtonIdNone };

    // One interface font as the view asks for it.
    struct FontSpec {
        std::string image;
        int rows;
        std::string chars;
        float scale;
        float baseline;
    };

    // A star indicator of the heads-up display: 1 lost, 0 earned, 2 open.
    struct StarStatus {
        explicit StarStatus(int value) : status(value) {}
        void onTick(int) {}
        int status;
    };

    Skyfray();
    ~Skyfray() override;

    // QGameApp.
    void onCreated() override;
    void onViewCreated() override;
    void onTick(int ticks) override;
    void onStateChanged(bool running) override;
    void onTouch(int index, QTouchType eventType, float x, float y) override;
    void draw(QPainter& painter) override;
    void onResize(QSize) override {}
    bool onBack() override;

    // SkyfrayEngine.
    void vibrate(float size) override;
    void playSound(const std::string& soundName, Obj* obj) override;
    bool loadMission() override;
    bool loadMission(const std::string& filename) override;
    void showMessage(const std::string& msg, bool longTime) override;
    void setFailed(const std::string& endText) override;

    void loadContent();
    ObjImage loadPixmap(const std::string& name, float scale = 1);
    ObjImage loadUiPixmap(const std::string& name, float scale = 1);
    void startGame();
    // The mission screen's part until it exists: load, pause, then fly.
    bool startMission();
    void onReturnToCampaign();
    void onPlayerStopped(float secs);
    AirplaneObj* getPlayer() const { return m_player; }
    int getStarStatus(int i);

    // The controls' answers (the buttons come later: a button is held while
    // its m_fingerIds entry is a finger).
    bool isPressing(int id) const;
    bool isBraking() const;

    // QRunControl.
    std::string stateLine(int frame) override;

    int m_tickCount = 0;
    int m_drawnObjs = 0;
    std::array<QPointF, MAX_FINGERS> m_fingerStart{};
    std::array<int, 5> m_fingerIds{};
    GameScreens m_menus;
    GameNotes m_messages;
    GameAudio m_audio;
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<QAccelerometer> m_acc;
    int m_shakeTicks = 0;
    int m_shakeLength = 0;
    std::array<std::unique_ptr<StarStatus>, 3> m_starStatuses;
    std::array<FontSpec, 4> fonts;

    // Shared content, loaded once.
    bool m_contentLoaded = false;
    ObjImage pausedBackground, m_shadow, m_overPixmap;
    std::array<ObjImage, 3> starImages{};
    std::array<ObjImage, 2> m_fuelMeter{};
    ObjImage m_mapBorders, m_mapGroundPixmap, m_mapBasePixmap, m_mapBg;
    std::array<ObjImage, 6> m_mapDots{};
    std::array<ObjImage, 2> m_targetCircles{};

private:
    void runTicks(int ticks, float secs);
    void approachBases(const PointF3& p, float secs);
    void tickPlayer(float secs);
    void checkPlayer();
    bool parseMission(const std::string& text, int& campaign, int& pageMission) const;

    PackagedImageSizes m_imageSizes;
    BitmapImages m_bitmapImages;

public:
    // Tests that answer images themselves switch this off.
    bool installImageLoader = true;
};
