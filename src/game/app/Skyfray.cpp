/*
 * Ties the game engine to the device: screen, fonts, settings, sound, touch, menus and drawing all
 * meet here. Creation prepares settings and audio; when the view exists, the fonts are built for
 * its size, and then either the start menu opens or a mission requested on the command of the run
 * is flown at once. Content must be loaded before a mission starts, and a mission must load before
 * the mode turns to play. Each frame draws the world first and menus and notes over it, while
 * touches travel the other way, reaching the menus before the flight controls.
 */
#include "game/app/Skyfray.h"
#include "game/view/NotePlacement.h"

#include <algorithm>
#include <cstdio>

#include "framework/core/QContext.h"
#include "framework/core/QDeviceInfo.h"
#include "framework/core/QLog.h"
#include "framework/data/QFile.h"
#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QBitmapFont.h"
#include "framework/graphics/QPainter.h"
#include "framework/input/QAccelerometer.h"
#include "framework/input/QJoystick.h"
#include "framework/menus/QInterpolator.h"
#include "framework/menus/QMenuTouchables.h"
#include "framework/shell/QSettings.h"
#include "game/objects/AirplaneObj.h"
#include "game/progress/CampaignFile.h"
#include "game/screens/CampaignMenuMsg.h"
#include "game/screens/GameMenuMsg.h"
#include "game/screens/MissionMenuMsg.h"
#include "game/screens/StartMenuMsg.h"
#include "game/view/RenderDetailSetting.h"
#include "game/view/ScreenMetrics.h"
#include "game/world/Config.h"

namespace {

const char* const FONT_CHARS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.,/-&!0123456789+-=?'";

// The font at least large enough for capitals of the given height; the same
// font when it already is.
std::unique_ptr<QBitmapFont> atLeast(std::unique_ptr<QBitmapFont> font, float capitalsShare, float capitals) {
    // The share is the part of the font size that a capital fills, so dividing by it turns a
    // capital height into a font size. Capitals of 14 at a share of 0.7 need size 20; a font of
    // size 16 is then copied at 1.25 times. A missing font or one without a positive size comes
    // back as it is, which also keeps the division below from meeting zero.
    if (!font || font->size <= 0) return font;
    const float needed = capitals / capitalsShare;
    if (font->size >= needed) return font;
    return std::make_unique<QBitmapFont>(*font, needed / font->size);
}

}  // namespace

Skyfray::Skyfray() {
    setMode(Mode::Paused);
    QRunControl::setActive(this);
}

Skyfray::~Skyfray() {
    // Another instance may have registered itself since; clearing the pointer unconditionally
    // would unregister that one.
    if (QRunControl::active() == this) QRunControl::setActive(nullptr);
}

void Skyfray::onCreated() {
    QContext& context = *this->context();
    // The settings come first because both the audio and the render detail below are handed a
    // pointer to them.
    m_settings = std::make_unique<QSettings>(context);
    m_acc = QAccelerometer::create(context);
    m_audio.onCreated(context, m_settings.get());
    RenderDetailSetting::apply(context, RenderDetailSetting::stored(m_settings.get()));
}

void Skyfray::onViewCreated() {
    QContext& context = *this->context();
    const platform::Host* host = context.platform().host;
    // Without a host the layout is computed for a 640 x 360 screen.
    const ScreenMetrics metrics = ScreenMetrics::compute(
        host ? QSize(host->screenWidth(), host->screenHeight()) : QSize(640, 360), QDeviceInfo(context).scale());
    // The scales and the screen size read below belong to these metrics, so the screen is set
    // before any font is measured.
    setScreen(metrics.m_size, metrics.m_screenWidth, metrics.m_scale, metrics.uiScale);
    const float f = uiScale() * worldScale();
    const std::array<FontLayout, 4> layouts = fontLayouts(f);
    // Images that failed for an earlier view get a fresh try.
    m_failedFontImages.clear();
    m_fonts.text = loadFont(layouts[0]);
    m_fonts.tinyText = loadFont(layouts[1]);
    m_fonts.title = loadFont(layouts[2]);
    m_fonts.numbers = loadFont(layouts[3]);
    // Text stays readable on a small phone: small text at the least size,
    // body text a little above it and headings well above.
    m_readable = ReadableSizes::compute(screenSize(), QDeviceInfo(context).dotsPerInch().width);
    // Tiny text, body text and titles are raised to 1, 1.15 and 1.5 times the readable capital
    // height. The numbers font keeps its layout size.
    m_fonts.tinyText = atLeast(std::move(m_fonts.tinyText), TEXT_CAPITALS_SHARE, m_readable.capitals);
    m_fonts.text = atLeast(std::move(m_fonts.text), TEXT_CAPITALS_SHARE, 1.15f * m_readable.capitals);
    m_fonts.title = atLeast(std::move(m_fonts.title), TITLE_CAPITALS_SHARE, 1.5f * m_readable.capitals);
    m_menus.setPress(20, std::make_shared<QInterpolator::AnticipateOvershoot>(5.0f, 5.0f));
    m_menus.setOnTap([this] { m_audio.playSound("click", nullptr); });
    // A borrowed pointer, taken after the enlarging above: atLeast may replace the font object,
    // and a pointer taken earlier would refer to the destroyed one.
    m_messages.m_font = m_fonts.text.get();
    // Notes lie over the world: light text on a dark plate.
    m_messages.m_backgroundColor = Color(0.118f, 0.137f, 0.157f, 0.82f);
    // The lessons of the first flights are read while flying: larger than
    // the other notes.
    m_fonts.hint = m_fonts.text ? std::make_unique<QBitmapFont>(*m_fonts.text, 1.4f) : nullptr;
    m_messages.m_lessonFont = m_fonts.hint.get();
    // With no settings, or nothing stored under the key, steering is by rotation; any stored value
    // other than 0 selects the joystick.
    setControl(m_settings && m_settings->getInt(KEY_CONTROL, 0) != 0 ? Control::Joystick : Control::Rotate);
    const std::string& requested = context.platform().requestedMission;
    if (requested.empty()) {
        // The splash screen loads the content behind it and opens the menus.
        m_menus.selectMenu(std::make_shared<StartMenuMsg>(*this));
        return;
    }
    // A mission asked for by the run skips the screens and flies at once.
    loadContent();
    if (!m_contentLoaded) return;
    int campaign = 0, pageMission = 0;
    // A text that does not parse leaves both numbers at 0, so the flight goes on with the first
    // mission.
    if (!parseMission(requested, campaign, pageMission)) {
        QLog::write("mission \"" + requested + "\": not a mission number C-P-M (flying 0-1-1)");
    }
    setMission(campaign, pageMission);
    // The file name follows from the mission just set, so this check cannot move above setMission.
    if (context.platform().unknownMissionOpensMap && !hasContent(getMissionFileName())) {
        openMapInstead(requested);
        return;
    }
    startMission();
}

bool Skyfray::hasContent(const std::string& filename) {
    const platform::ContentStore* content = context()->platform().content;
    return content && content->contains(QFile::GetAssetName(filename), platform::AssetKind::Data);
}

// The probe looks for a file numbered one above the campaign inside the campaign's own folder: for
// campaign 2 that is mission/2/3.xml. If it is absent, the map of campaign 0 opens.
void Skyfray::openMapInstead(const std::string& requested) {
    QLog::write("mission \"" + requested + "\": no such mission (" + getMissionFileName() + "); opening the map");
    // The map of the mission's campaign where there is one, else the first.
    const int campaign =
        hasContent("mission/" + std::to_string(getCampaignId()) + "/" + std::to_string(getCampaignId() + 1) + ".xml")
            ? getCampaignId()
            : 0;
    // Replaces the mission that was not found, so the current mission belongs to the map about to
    // open.
    setMission(campaign, 0);
    m_menus.selectMenu(std::make_shared<CampaignMenuMsg>(*this, campaign, nullptr));
}

bool Skyfray::parseMission(const std::string& text, int& campaign, int& pageMission) const {
    int c = 0, p = 0, m = 0;
    char tail = 0;
    // The extra character at the end catches trailing text: "2-3-4" fills three fields and passes,
    // "2-3-4x" fills four and is refused.
    if (std::sscanf(text.c_str(), "%d-%d-%d%c", &c, &p, &m, &tail) != 3) return false;
    // Campaigns count from 0, pages and missions from 1. "2-3-4" thus gives campaign 2 and the id
    // of page 2, mission 3 counted from 0. The outputs are written after this check, so a refusal
    // leaves them untouched.
    if (c < 0 || p < 1 || m < 1 || p > 100 || m > MAX_MISSION_PER_PAGE) return false;
    campaign = c;
    pageMission = CampaignProgress::getMissionId(p - 1, m - 1);
    return true;
}

// The order is a contract with onViewCreated, which takes the entries by index as text, tiny text,
// title and numbers. The last value of each is the cell height, used by loadFont when it has to
// fall back to a blank font.
std::array<Skyfray::FontLayout, 4> Skyfray::fontLayouts(float f) {
    return {FontLayout{"menu/font/font_text.png", 5, FONT_CHARS, 0.3f * f, 0.7f, 48},
            FontLayout{"menu/font/font_text.png", 5, FONT_CHARS, 0.2f * f, 0.7f, 48},
            FontLayout{"menu/font/font_title.png", 5, FONT_CHARS, 0.55f * f, 0.8f, 60},
            FontLayout{"menu/font/font_numbers.png", 1, "0123456789-", 0.6f * f, 1, 48}};
}

std::unique_ptr<QBitmapFont> Skyfray::loadFont(const FontLayout& layout) {
    // Two fonts share one image: an image that failed is not asked for (and
    // named in the log) again.
    std::unique_ptr<QBitmapFont> font;
    if (std::find(m_failedFontImages.begin(), m_failedFontImages.end(), layout.image) == m_failedFontImages.end()) {
        std::shared_ptr<QBitmap> image = QBitmap::load(layout.image, platform::WrapMode::Clamp);
        // An image 4 pixels high cannot hold 5 rows of glyphs. It is refused here, before a font
        // is cut from it, and then counts as failed like one that did not load.
        if (image && image->h / layout.rows < 1)
            QLog::write(layout.image + ": font: fewer pixel rows than its " + std::to_string(layout.rows) +
                        " rows of glyphs (the text it draws is left out)");
        else if (image)
            font = QBitmapFont::create(std::move(image), layout.rows, layout.chars, layout.scale, layout.baseline);
        if (!font) m_failedFontImages.push_back(layout.image);
    }
    if (font) return font;
    return QBitmapFont::blank(static_cast<float>(layout.cellHeight), layout.scale, layout.baseline);
}

bool Skyfray::loadContent() {
    // Runs on every call, even when the rest is already loaded.
    m_controls.loadButtons();
    if (m_contentLoaded) return true;
    m_contentLoaded = true;
    m_images.pausedBackground = loadPixmap("menu/pause_bg.png");
    m_images.m_shadow = loadPixmap("obj/shadow.png");
    m_images.m_overPixmap = loadPixmap("menu/over.png");
    m_images.starImages = {loadUiPixmap("menu/star_on.png"), loadUiPixmap("menu/star_off.png"),
                           loadUiPixmap("menu/star_mid.png")};
    m_images.m_fuelMeter = {loadUiPixmap("menu/fuel_meter.png"), loadUiPixmap("menu/fuel_meter_pointer.png")};
    m_images.m_mapBorders = loadUiPixmap("menu/map_borders.png");
    m_images.m_plate = loadUiPixmap("menu/plate.png");
    m_images.m_warning = loadUiPixmap("menu/warning.png");
    m_images.m_healthPlane = loadUiPixmap("menu/health_plane.png");
    m_images.m_hitEdge = loadPixmap("menu/hit_edge.png");
    m_images.m_mapGroundPixmap = loadUiPixmap("menu/map_ground.jpg");
    m_images.m_mapBasePixmap = loadUiPixmap("menu/map_base.png");
    m_images.m_mapBg = loadUiPixmap("menu/map_bg.png");
    // The files are numbered from 1, the array from 0.
    for (int i = 0; i < 6; ++i) m_images.m_mapDots[i] = loadUiPixmap("menu/map_dot_" + std::to_string(i + 1) + ".png");
    m_images.m_targetCircles = {loadPixmap("menu/circle_enemy.png"), loadPixmap("menu/circle_own.png")};
    // The models alone decide success; no picture above is checked. On failure the flag is taken
    // back and the game closes, so callers must stop when this returns false.
    if (!readModels()) {
        m_contentLoaded = false;
        close();
    }
    return m_contentLoaded;
}

void Skyfray::startGame() {
    m_menus.selectMenu(std::make_shared<MissionMenuMsg>(*this, getCampaignId(),
                                                        CampaignProgress::getMissionId(getPageId(), getMissionId())));
}

bool Skyfray::startMission() {
    // Flown without the map, the game reads the campaign's pages itself, so
    // that the result screen knows the next mission and the page's progress.
    if (progress().pageSizes().empty()) {
        // A campaign file that cannot be read leaves the page sizes empty, and the mission is
        // still tried.
        if (std::optional<CampaignFile> file = CampaignFile::load(getCampaignId()))
            for (const CampaignFile::Page& page : file->pages)
                progress().addPage(static_cast<int>(page.missions.size()));
    }
    if (!loadMission()) {
        // A mission the run asked for that cannot be flown ends the run.
        QLog::write(getMissionFileName() + ": the mission cannot be loaded (closing)");
        setPlayer(nullptr);
        closeWithFailure();
        return false;
    }
    // Play begins after the load has succeeded; a failed load has already returned.
    setMode(Mode::Play);
    m_audio.startAudio();
    return true;
}

std::string Skyfray::shownScreen() const {
    const std::shared_ptr<QMenuMsg>& shown = m_menus.getShownMsg();
    return shown ? QMenuTouchables::className(*shown) : "";
}

void Skyfray::onReturnToCampaign() {
    setPlayer(nullptr);
    m_audio.playMusic(true);
    // The campaign map is showing: after enough completed missions, the
    // store is asked for a rating.
    requestReview(REVIEW_MISSION_COMPLETED_COUNT, 3);
}

bool Skyfray::loadMission() {
    // Buttons still held from the last flight must not act in the new one.
    m_controls.releaseAll();
    return SkyfrayEngine::loadMission();
}

bool Skyfray::loadMission(const std::string& filename) {
    // Notes and flight state are cleared before the attempt, so they are gone even if loading
    // fails. The display and the flight start afresh only on success.
    m_messages.clearMessages();
    m_flight.clear();
    if (!SkyfrayEngine::loadMission(filename)) return false;
    m_hud.startMission();
    m_flight.startMission(QSettings(*context()));
    return true;
}

// The results line up with the order of starImages in loadContent: 0 on, 1 off, 2 in between. A
// completed mission turns each star it offers to 0, whether or not isCompletedStar agrees. The
// index must be valid for missionStars.
int Skyfray::starStatus(int i) {
    if (!objectives().missionStars[i]) return 1;
    if (isCompletedStar(i) || mode() == Mode::Completed) return 0;
    return 2;
}

void Skyfray::onStateChanged(bool running) {
    m_audio.setForeground(running);
    // Coming back restarts the sensor and the music but leaves the mode alone, so a paused flight
    // stays paused. The accelerometer may be missing, hence the checks.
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

// Shakes add up instead of replacing one another. A size of 1 adds 30, and fractions are cut off:
// 0.25 adds 7.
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
    if (m_menus.onTouch(index, type, x, y)) {
        // A button is held until the lift of its finger, wherever that lands.
        if (type == QTouchType::Up) m_controls.releaseFinger(index);
        return;
    }
    // Touches the menus decline steer the flight.
    m_controls.onTouch(index, type, x, y);
}

void Skyfray::draw(QPainter& painter) {
    // Reset even when no scene is drawn, so the status line does not show the tally of an earlier
    // frame.
    m_scene.resetDrawnObjs();
    // Whatever the zoomed-out sky leaves uncovered shows its colour.
    const Color uncovered = sky() ? sky()->getColor() : Color(0.45f, 0.70f, 0.86f, 1);
    painter.clear(uncovered.r, uncovered.g, uncovered.b, 1);
    if (playerPlane() && sky()) {
        m_scene.drawScene(painter);
        m_hud.draw(painter);
        m_controls.drawControls(painter);
    }
    if (Config::mode() == Config::Mode::Test) m_hud.drawStatusLine(painter, m_scene.drawnObjs());
    m_menus.draw(painter);
    // Placing reads the boxes the scene wants kept visible, so it follows the scene and comes just
    // before the notes are drawn.
    placeNotes();
    m_messages.draw(painter);
}

void Skyfray::placeNotes() {
    QMenuNoteStyle& style = m_messages.m_style;
    style.plate = m_images.m_plate.get();
    style.minCapitals = NOTE_CAPITALS;
    if (m_messages.m_notes.empty() || !m_messages.m_font) return;
    // The plate as the note will draw it, enlarged as the style asks.
    QFont& font = *m_messages.m_font;
    const float H = static_cast<float>(screenSize().height);
    const float k = QMenuNote::enlargement(style, font.size, H);
    // The first note alone is measured. With font size 20, enlargement 1.5 and a text 200 wide,
    // the plate is (200 + 28) x 1.5 = 342 wide and 40.5 high.
    const float noteW = (font.getWidth(m_messages.m_notes.front().m_message) + 1.4f * font.size) * k;
    const float noteH = 1.35f * font.size * k;
    // The centre is a share of the screen height, so the baseline offset is divided by H as well.
    // With a baseline at 0.8 of the line, font size 20, enlargement 1.5 and a height of 600, the
    // offset is 0.3 x 30 / 600 = 0.015.
    const float centre = playerPlane() ? NotePlacement::centerY(m_scene.mustSeeBoxes(),
                                                                static_cast<float>(screenSize().width), H, noteW, noteH)
                                       : NotePlacement::LOW;
    // The note's middle on that line: its baseline a little below.
    style.lineY = centre + (style.baselineOfLine - 0.5f) * font.size * k / H;
}
