/*
 * Joins the simulated world to the screen: it sizes fonts and images, loads missions, and passes
 * touches, pauses and frames on to menus, controls, scene and sound. The view must be created
 * before content is loaded, because the scale worked out there goes into the size of the images. A
 * mission starts by loading the world and then switching from Paused to Play. The player pointer
 * doubles as the sign that there is a flight to draw, so leaving or failing to load a mission
 * clears it.
 */
#include "game/world/Skyfray.h"

#include <cstdio>

#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QBitmapFont.h"
#include "framework/graphics/QPainter.h"
#include "framework/input/QAccelerometer.h"
#include "framework/input/QJoystick.h"
#include "framework/menus/QInterpolator.h"
#include "framework/menus/QMenuTouchables.h"
#include "framework/shell/QContext.h"
#include "framework/shell/QDeviceInfo.h"
#include "framework/shell/QLog.h"
#include "framework/shell/QSettings.h"
#include "game/menus/GameMenuMsg.h"
#include "game/menus/MissionMenuMsg.h"
#include "game/menus/StartMenuMsg.h"
#include "game/objects/AirplaneObj.h"
#include "game/world/AimAssist.h"
#include "game/world/Config.h"
#include "game/world/ScreenMetrics.h"

namespace {

const char* const FONT_CHARS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.,/-&!0123456789+-=?'";

}  // namespace

Skyfray::Skyfray() {
    setMode(Mode::Paused);
    QRunControl::setActive(this);
}

Skyfray::~Skyfray() {
    // Gives up the registration only while it is still this object's, so that another one
    // registered since then stays active.
    if (QRunControl::active() == this) QRunControl::setActive(nullptr);
}

void Skyfray::onCreated() {
    QContext& context = *this->context();
    // The audio is handed a raw pointer to the settings, so they have to exist before it is set
    // up.
    settings = std::make_unique<QSettings>(context);
    m_acc = QAccelerometer::create(context);
    m_audio.onCreated(context, settings.get());
}

void Skyfray::onViewCreated() {
    QContext& context = *this->context();
    const platform::Host* host = context.platform().host;
    const ScreenMetrics metrics = ScreenMetrics::compute(
        host ? QSize(host->screenWidth(), host->screenHeight()) : QSize(640, 360), QDeviceInfo(context).scale());
    m_size = metrics.m_size;
    m_screenWidth = metrics.m_screenWidth;
    m_scale = metrics.m_scale;
    uiScale = metrics.uiScale;
    const float f = uiScale * m_scale;
    auto font = [](const FontLayout& layout) {
        return QBitmapFont::create(QBitmap::load(layout.image, platform::WrapMode::Clamp), layout.rows, layout.chars,
                                   layout.scale, layout.baseline);
    };
    const std::array<FontLayout, 4> layouts = fontLayouts(f);
    textFont = font(layouts[0]);
    tinyTextFont = font(layouts[1]);
    titleFont = font(layouts[2]);
    numbersFont = font(layouts[3]);
    m_menus.setPress(20, std::make_shared<QInterpolator::AnticipateOvershoot>(5.0f, 5.0f));
    // The notes borrow both fonts as raw pointers, so they must be set again whenever the fonts
    // are replaced.
    m_messages.m_font = textFont.get();
    // The lessons of the first flights are read while flying: larger than
    // the other notes.
    hintFont = textFont ? std::make_unique<QBitmapFont>(*textFont, 1.4f) : nullptr;
    m_messages.m_plateFont = hintFont.get();
    // Any stored value but 0 means the joystick; without settings or a stored value the plane is
    // steered by rotation.
    control = settings && settings->getInt(KEY_CONTROL, 0) != 0 ? Control::Joystick : Control::Rotate;
    const std::string& requested = context.platform().requestedMission;
    if (requested.empty()) {
        // The splash screen loads the content behind it and opens the menus.
        m_menus.selectMenu(std::make_shared<StartMenuMsg>(*this));
        return;
    }
    // A mission asked for by the run skips the screens and flies at once.
    loadContent();
    // A failed load has already asked to close, so no mission is started on top of it.
    if (!m_contentLoaded) return;
    int campaign = 0, pageMission = 0;
    // On refusal the parser leaves both numbers at 0, and that pair is then flown instead of
    // ending the run.
    if (!parseMission(requested, campaign, pageMission)) {
        QLog::write("mission \"" + requested + "\": not a mission number C-P-M (flying 0-1-1)");
    }
    setMission(campaign, pageMission);
    startMission();
}

bool Skyfray::parseMission(const std::string& text, int& campaign, int& pageMission) const {
    int c = 0, p = 0, m = 0;
    char tail = 0;
    // The trailing %c catches leftovers: "0-2-3" converts three fields and passes, "0-2-3x"
    // converts four and "0-2" only two, so both are refused. The outputs are written only after
    // the range check. Page and mission count from 1 in the text but from 0 inside, so "0-2-3"
    // asks getMissionId for (1, 2).
    if (std::sscanf(text.c_str(), "%d-%d-%d%c", &c, &p, &m, &tail) != 3) return false;
    if (c < 0 || p < 1 || m < 1 || p > 100 || m > MAX_MISSION_PER_PAGE) return false;
    campaign = c;
    pageMission = getMissionId(p - 1, m - 1);
    return true;
}

// The order matters, since onViewCreated picks the layouts by index: text, tiny text, title,
// numbers. The first two share one image at different scales, and the last holds only digits and a
// minus sign.
std::array<Skyfray::FontLayout, 4> Skyfray::fontLayouts(float f) {
    return {FontLayout{"menu/font/font_text.png", 5, FONT_CHARS, 0.3f * f, 0.7f},
            FontLayout{"menu/font/font_text.png", 5, FONT_CHARS, 0.2f * f, 0.7f},
            FontLayout{"menu/font/font_title.png", 5, FONT_CHARS, 0.55f * f, 0.8f},
            FontLayout{"menu/font/font_numbers.png", 1, "0123456789-", 0.6f * f, 1}};
}

std::shared_ptr<QBitmap> Skyfray::loadPixmap(const std::string& name, float scale) {
    return QBitmap::load(name, m_scale * 0.5f * scale);
}

std::shared_ptr<QBitmap> Skyfray::loadUiPixmap(const std::string& name, float scale) {
    return QBitmap::load(name, m_scale * 0.5f * uiScale * scale);
}

// The buttons are laid out on every call, the images and models loaded only once. The flag is
// taken back when the models cannot be read, so a later call tries again.
void Skyfray::loadContent() {
    m_controls.loadButtons();
    if (m_contentLoaded) return;
    m_contentLoaded = true;
    m_images.pausedBackground = loadPixmap("menu/pause_bg.png");
    m_images.m_shadow = loadPixmap("obj/shadow.png");
    m_images.m_overPixmap = loadPixmap("menu/over.png");
    m_images.starImages = {loadUiPixmap("menu/star_on.png"), loadUiPixmap("menu/star_off.png"),
                           loadUiPixmap("menu/star_mid.png")};
    m_images.m_fuelMeter = {loadUiPixmap("menu/fuel_meter.png"), loadUiPixmap("menu/fuel_meter_pointer.png")};
    m_images.m_mapBorders = loadUiPixmap("menu/map_borders.png");
    m_images.m_mapGroundPixmap = loadUiPixmap("menu/map_ground.jpg");
    m_images.m_mapBasePixmap = loadUiPixmap("menu/map_base.png");
    m_images.m_mapBg = loadUiPixmap("menu/map_bg.png");
    for (int i = 0; i < 6; ++i) m_images.m_mapDots[i] = loadUiPixmap("menu/map_dot_" + std::to_string(i + 1) + ".png");
    m_images.m_targetCircles = {loadPixmap("menu/circle_enemy.png"), loadPixmap("menu/circle_own.png")};
    if (!readModels()) {
        m_contentLoaded = false;
        close();
    }
}

void Skyfray::startGame() {
    m_menus.selectMenu(std::make_shared<MissionMenuMsg>(*this, m_campaignId, getMissionId(m_pageId, m_missionId)));
}

bool Skyfray::startMission() {
    if (!loadMission()) {
        // A mission the run asked for that cannot be flown ends the run.
        QLog::write(getMissionFileName() + ": the mission cannot be loaded (closing)");
        // The failed load may leave a player behind; without one, draw skips the scene, the
        // display and the controls.
        m_player = nullptr;
        closeWithFailure();
        return false;
    }
    setMode(Mode::Play);
    m_audio.startAudio();
    return true;
}

std::string Skyfray::shownScreen() const {
    const std::shared_ptr<QMenuMsg>& shown = m_menus.getShownMsg();
    return shown ? QMenuTouchables::className(*shown) : "";
}

// Null when no screen is shown or the one shown is of another type.
GameMenuMsg* Skyfray::shownGameMenu() const { return dynamic_cast<GameMenuMsg*>(m_menus.getShownMsg().get()); }

void Skyfray::onReturnToCampaign() {
    m_player = nullptr;
    m_audio.playMusic(true);
    // The campaign map is showing: after enough completed missions, the
    // store is asked for a rating.
    requestReview(REVIEW_MISSION_COMPLETED_COUNT, 3);
}

bool Skyfray::loadMission() {
    // A finger or key still holding a button from the last flight must not fire or brake in the
    // new one.
    m_controls.releaseAll();
    return SkyfrayEngine::loadMission();
}

bool Skyfray::loadMission(const std::string& filename) {
    m_messages.clearMessages();
    m_ditchedTicks = 0;
    m_strandedTicks = 0;
    m_brakedX.reset();
    // The counters above are cleared even when loading fails; everything below needs the loaded
    // player and runs only on success.
    if (!SkyfrayEngine::loadMission(filename)) return false;
    m_hud.startMission();
    m_hints.startMission(QSettings(*context()));
    // Reads -1 when nothing is stored under the key.
    m_aimAssistSetting = QSettings(*context()).getInt(AimAssist::KEY_AIM_ASSIST, -1);
    m_missionTicks = 0;
    m_playerStart = Start{m_player->pos(), m_player->angle(), m_player->direction()};
    return true;
}

// The results match the order of starImages: 0 on, 1 off, 2 half. A lost star is tested first, so
// it stays 1 even once the mission is completed.
int Skyfray::getStarStatus(int i) {
    if (!m_objectives.missionStars[i]) return 1;
    if (isCompletedStar(i) || m_mode == Mode::Completed) return 0;
    return 2;
}

void Skyfray::onStateChanged(bool running) {
    if (running) {
        if (m_acc) m_acc->start();
        m_audio.playMusic(true);
        return;
    }
    // The pause menu switches the world to Paused when it opens.
    openPauseMenu();
    if (m_acc) m_acc->stop();
    m_audio.playMusic(false);
}

// Shakes add up in ticks: size 1 adds 30, just enough for ViewGeometry::shakeOffset to reach its
// full amplitude of 15 between swelling and fading. Sizes too small for a whole tick add nothing.
void Skyfray::vibrate(float size) { m_shakeLength += static_cast<int>(size * 60 * 0.5f); }

void Skyfray::playSound(const std::string& soundName, Obj* obj) { m_audio.playSound(soundName, obj); }

void Skyfray::showMessage(const std::string& msg, bool longTime) {
    m_messages.showMessage(msg, longTime ? QMenuNotes::LONG : QMenuNotes::SHORT);
}

void Skyfray::setFailed(const std::string& text) {
    SkyfrayEngine::setFailed(text);
    m_menus.selectMenu(std::make_shared<GameMenuMsg>(*this, GameMenuMsg::Action::End));
    m_audio.stopAudio();
}

void Skyfray::onTouch(int index, QTouchType type, float x, float y) {
    // Menus come first, and a touch they take does not reach the flight controls, apart from its
    // lift.
    if (m_menus.onTouch(index, type, x, y)) {
        // A button is held until the lift of its finger, wherever that lands.
        if (type == QTouchType::Up) m_controls.releaseFinger(index);
        return;
    }
    m_controls.onTouch(index, type, x, y);
}

void Skyfray::draw(QPainter& painter) {
    // The count starts afresh each frame and is read by the status line after the scene is drawn.
    // Later layers cover earlier ones, so menus lie over the flight and messages over the menus.
    m_scene.resetDrawnObjs();
    // Whatever the zoomed-out sky leaves uncovered shows its colour.
    const Color sky = m_sky ? m_sky->getColor() : Color(0.45f, 0.70f, 0.86f, 1);
    painter.clear(sky.r, sky.g, sky.b, 1);
    if (m_player && m_sky) {
        m_scene.drawScene(painter);
        m_hud.draw(painter);
        m_controls.drawControls(painter);
    }
    if (Config::mode() == Config::Mode::Test) m_hud.drawStatusLine(painter, m_scene.drawnObjs());
    m_menus.draw(painter);
    m_messages.draw(painter);
}
