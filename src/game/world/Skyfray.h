#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "framework/geometry/QMatrix.h"
#include "framework/geometry/QPointF.h"
#include "framework/geometry/QRect.h"
#include "framework/shell/QRunControl.h"
#include "game/models/ObjImage.h"
#include "game/objects/DrawModifiers.h"
#include "game/view/Button.h"
#include "game/view/DesktopKeys.h"
#include "game/view/StarStatus.h"
#include "game/world/GameScreens.h"
#include "game/world/SkyfrayEngine.h"

class QAccelerometer;
class QBitmap;
class QBitmapFont;
class QJoystick;
class QSettings;

// The application: the world and the mission flow run tick by tick, the
// screens, notes and sound around them.
class Skyfray : public SkyfrayEngine, public QRunControl {
public:
    static constexpr float REFLECTION_ALPHA = 0.3f;
    static constexpr float FAR_BLOCKS_SPEED_MUL = 0.25f;
    static constexpr Color TEXT_COLOR{1, 1, 1, 1};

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
    // One interface font as the view asks for it.
    struct FontLayout {
        std::string image;
        int rows;
        std::string chars;
        float scale;
        float baseline;
    };
    // The interface fonts at the size factor f (UI scale times screen
    // scale): text, small text, titles, numbers.
    static std::array<FontLayout, 4> fontLayouts(float f);
    std::shared_ptr<QBitmap> loadPixmap(const std::string& name, float scale = 1);
    std::shared_ptr<QBitmap> loadUiPixmap(const std::string& name, float scale = 1);
    void startGame();
    // The mission screen's part until it exists: load, pause, then fly.
    bool startMission();
    void onReturnToCampaign();
    void onPlayerStopped(float secs);
    AirplaneObj* getPlayer() const { return m_player; }
    int getStarStatus(int i);

    // The mission view: scene, heads-up display, controls.
    void drawScene(QPainter& painter);
    void drawObjs(QPainter& painter, float x, float y, float centerX, float horizonY);
    bool isOnScreen(Obj* obj);
    // Scale (mirrored when direction is not 1) and rotate by angle radians,
    // both about (x, y).
    static void rotateAndScale(QMatrix& t, float angle, float x, float y, float direction, float scaleX, float scaleY);
    void drawStatusLine(QPainter& painter);

    void drawLevel(QPainter& painter);
    void drawMap(QPainter& painter);
    void drawMapDot(QPainter& painter, int x, int y, int index, float dotScale);
    void drawCircle(QPainter& painter, Obj* obj, float x, float y, const std::shared_ptr<QBitmap>& circle,
                    bool optional);
    bool isTargetShowable(Obj* obj);
    void drawFuel(QPainter& painter);
    float getRefuelScale() const;
    void drawStars(QPainter& painter);

    // The controls: buttons, swipe, joystick and tilt.
    void loadButtons();
    int getButtonId(QPointF pos) const;
    void setFingerButton(int fingerIndex, int id);
    bool isPressing(int id) const;
    bool isBraking() const;
    void drawControls(QPainter& painter);
    // Once a frame, before the ticks: the tilt and the stick as the mission
    // flow reads them, and the desktop keys.
    void readControls();
    // A key held on a button: a finger of its own that no touch can be.
    void onButtonKey(int id, bool down);
    static int keyFinger(int id) { return KEY_FINGER_BASE + id; }
    static constexpr int KEY_FINGER_BASE = 100;
    void openPauseMenu();
    void onKey(const std::string& name, bool down);

private:
    void swipe(QPointF start, float x, float y);
    void steerByKeys();
    // The pause screen as a stand-in until the menus draw it: it takes every
    // touch and goes back to the flight on a tap or the back key.
    bool isPauseMenuShown() const;
    bool menusTouch(QTouchType type);
    void resumeFromPauseMenu();
    DesktopKeys m_keys;

public:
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
    std::array<std::optional<Button>, 5> m_buttons;
    std::unique_ptr<QJoystick> m_joystick;
    std::unique_ptr<QBitmapFont> textFont, tinyTextFont, titleFont, numbersFont;

    // Scene working state, rebuilt every frame.
    float m_screenDistance = 0;
    QMatrix m_skyMatrix, m_groundMatrix, m_screenMatrix, m_objMatrix, m_mirrorSkyMatrix, m_mirrorMatrix;
    QMatrix m_fuelMeterMatrix;
    QRect m_clipRect, m_mirrorClipRect;
    DrawModifiers m_modifiers{1, 1};
    // The mission's mini-map background, drawn on the first frame after a load.
    std::shared_ptr<QBitmap> m_mapPixmap;

    // Shared content, loaded once.
    bool m_contentLoaded = false;
    std::shared_ptr<QBitmap> pausedBackground, m_shadow, m_overPixmap;
    std::array<std::shared_ptr<QBitmap>, 3> starImages{};
    std::array<std::shared_ptr<QBitmap>, 2> m_fuelMeter{};
    std::shared_ptr<QBitmap> m_mapBorders, m_mapGroundPixmap, m_mapBasePixmap, m_mapBg;
    std::array<std::shared_ptr<QBitmap>, 6> m_mapDots{};
    std::array<std::shared_ptr<QBitmap>, 2> m_targetCircles{};

private:
    void runTicks(int ticks, float secs);
    void approachBases(const PointF3& p, float secs);
    void tickPlayer(float secs);
    void checkPlayer();
    bool parseMission(const std::string& text, int& campaign, int& pageMission) const;
    std::string runnerMissionString() const;
};
