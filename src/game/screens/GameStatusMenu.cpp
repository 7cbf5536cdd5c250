/*
 * Draws the status panel over the whole screen. The static layout() works out the positions, which
 * the caller hands to the constructor. Each main drawing pass writes the outcome, then the
 * objective rows through showStars(), which takes its wrapped texts and target lists from the
 * cache behind rows(). onTick() counts m_starSecs down, and drawMenu() turns that into the
 * animation time that brings the rows to rest. The star particles are created by the first draw
 * that finds the mission completed, then advanced by onTick().
 */
#include "game/screens/GameStatusMenu.h"

#include <algorithm>

#include "framework/core/QDeviceInfo.h"
#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QBitmapFont.h"
#include "framework/graphics/QPainter.h"
#include "framework/graphics/QParticles.h"
#include "framework/menus/MenuText.h"
#include "framework/menus/QInterpolator.h"
#include "game/audio/GameAudio.h"
#include "game/flight/Assists.h"
#include "game/models/Model.h"
#include "game/screens/ScreenContext.h"
#include "game/screens/ScreenImages.h"
#include "game/screens/StarBurst.h"
#include "game/screens/TargetKinds.h"
#include "game/view/HeadsUpDisplay.h"
#include "game/view/InterfaceFonts.h"
#include "game/view/InterfaceImages.h"
#include "game/view/ReadableSizes.h"
#include "game/world/SkyfrayEngine.h"

namespace {

// Toward zero, as the layout rules count.
int whole(float v) { return static_cast<int>(v); }

}  // namespace

GameStatusMenu::GameStatusMenu(ScreenContext& ui, bool started, Layout layout)
    : QMenu(ui.shell()), m_ui(ui), m_started(started), m_layout(layout) {
    setSize(ui.screenSize());
}

// Stacks the parts downwards from the safe area's top, each offset a fraction of a font size, so
// larger fonts push the rest down. A missing font counts as size 0. With safe.y 0, title size 50,
// text size 25 and buttons 60 high, titleY is 55, buttonsTop 70 and rowsTop 70 + 60 + 27 = 157.
GameStatusMenu::Layout GameStatusMenu::layout(ScreenContext& ui, int buttonsHeight, QSize sideButton) {
    const QRectF safe = QDeviceInfo(ui.shell()).safeArea(ui.screenSize());
    const float title = ui.fonts().title ? ui.fonts().title->size : 0,
                text = ui.fonts().text ? ui.fonts().text->size : 0;
    Layout l;
    l.titleY = safe.y + 1.1f * title;
    l.buttonsTop = whole(l.titleY + 0.3f * title);
    l.buttonsHeight = buttonsHeight;
    l.rowsTop = l.buttonsTop + buttonsHeight + whole(1.1f * text);
    // The column stands a quarter of a button in from the safe area's
    // bottom-left corner; the rows keep as far from it as from the other edge.
    const int gap = sideButton.width / 4;
    const int left = whole(safe.x) + gap;
    const int bottom = whole(safe.y + safe.h) - gap;
    // Two buttons with one gap between them. For a safe area of 800 x 480 at the origin and 80 x
    // 60 buttons, gap is 20 and the column is x 20, y 320, 80 x 140. The rows then run from 120 to
    // 780, so rowWidth is 660 and rowsCentre 450.
    l.side = QRect(left, bottom - 2 * sideButton.height - gap, sideButton.width, 2 * sideButton.height + gap);
    const float rowsLeft = static_cast<float>(l.side.x + l.side.w + gap);
    const float rowsRight = safe.x + safe.w - static_cast<float>(gap);
    // Never negative on a narrow screen. A width of 0 is read by rowText() and chipsOf() as no
    // limit.
    l.rowWidth = std::max(0.0f, rowsRight - rowsLeft);
    l.rowsCentre = 0.5f * (rowsLeft + rowsRight);
    return l;
}

GameStatusMenu::~GameStatusMenu() = default;

QRect GameStatusMenu::rect() const { return QRect(0, 0, m_ui.screenSize().width, m_ui.screenSize().height); }

void GameStatusMenu::drawMenu(QPainter& painter, bool pre, const SelectedItems&) {
    if (pre) return;
    drawStatus(painter);
    // m_starSecs falls from 2 to 0, so the animation time rises from 0 to 1, with 0.5 after one
    // second. The factor 0.5 is 1 / STARS_TIME and has to change with it.
    const bool completed = drawGameStatus(painter, 1 - 0.5f * m_starSecs);
    // Creation waits for a draw that reports completion, and the null test keeps later draws from
    // starting the burst again.
    if (completed && !m_particles) createParticles(StarBurst::particleCount(m_ui.missionStarCount()));
    if (m_particles) m_particles->draw(painter);
}

bool GameStatusMenu::onTick(float secs) {
    // A hair over the tick keeps 1/60 s from truncating to no tick at all.
    if (m_particles) m_particles->onTick(static_cast<int>(StarBurst::FPS * secs + 1e-3f));
    // Stopping at 0 holds the animation time at 1 and lets isSettling() turn false.
    m_starSecs = std::max(0.0f, m_starSecs - secs);
    return QMenu::onTick(secs);
}

// Handles the finished missions; the title of a paused one is drawn by drawGameStatus(). The
// failure text can start at rowsTop because drawGameStatus() leaves out the objective rows for a
// failed mission.
void GameStatusMenu::drawStatus(QPainter& painter) {
    const float x = static_cast<float>(m_ui.screenSize().width / 2);
    const Color c = HeadsUpDisplay::TEXT_COLOR;
    const auto centre = QPainter::QAlign::Center;
    if (m_ui.missionMode() == MissionMode::Completed) {
        m_ui.fonts().title->draw(painter, c, x, m_layout.titleY, "Mission completed!", centre);
    } else if (m_ui.missionMode() == MissionMode::Failed) {
        m_ui.fonts().title->draw(painter, c, x, m_layout.titleY, "Mission failed!", centre);
        m_ui.fonts().text->draw(painter, c, x, static_cast<float>(m_layout.rowsTop),
                                MenuText::wrap(*m_ui.fonts().text, m_ui.mission().endText, m_layout.rowWidth), centre);
    }
    // The result says which assists helped, on one line along the bottom.
    const std::string used = m_ui.missionMode() == MissionMode::Failed || m_ui.missionMode() == MissionMode::Completed
                                 ? m_ui.assists().usedLine()
                                 : "";
    // The line is left out when no assist text comes back or the tiny font is missing.
    if (QBitmapFont* tiny = m_ui.fonts().tinyText.get(); !used.empty() && tiny) {
        const QRectF safe = QDeviceInfo(m_ui.shell()).safeArea(m_ui.screenSize());
        tiny->draw(painter, c, x, safe.y + safe.h - 0.8f * tiny->size, used, centre);
    }
}

bool GameStatusMenu::drawGameStatus(QPainter& painter, float animTime) {
    if (m_ui.missionMode() == MissionMode::Paused)
        m_ui.fonts().title->draw(painter, HeadsUpDisplay::TEXT_COLOR, static_cast<float>(m_ui.screenSize().width / 2),
                                 m_layout.titleY, m_ui.mission().brief, QPainter::QAlign::Center);
    // A failed mission shows its end text at this height instead.
    if (m_ui.missionMode() != MissionMode::Failed)
        showStars(painter, whole(m_ui.fonts().text->size), m_layout.rowsTop, false, animTime);
    return m_ui.missionMode() == MissionMode::Completed;
}

// Draws one row per sub-brief from baseline y downwards, each under its own matrix. h is the text
// font's size cut to a whole number, and the stars are scaled from it.
int GameStatusMenu::showStars(QPainter& painter, int h, int y, bool, float animTime) {
    const int s = m_ui.progress().getMissionStatus(
        m_ui.chosenMission().campaign,
        CampaignProgress::getMissionId(m_ui.chosenMission().page, m_ui.chosenMission().mission));
    // The eased progress of the rows: at b = 1 the extra shift and growth below are both gone.
    const float b = QInterpolator::AccelerateDecelerate(1, 2).interpolate(animTime);
    const int sw = painter.size().width, sh = painter.size().height;
    const auto& stars = m_ui.images().starImages;  // on, off, mid
    // The lit star's proportions size all three star images, so without it no row is drawn and y
    // comes back unchanged.
    if (!stars[0] || stars[0]->h <= 0) return y;
    const float halfW = m_layout.rowsCentre > 0 ? m_layout.rowsCentre : static_cast<float>(m_ui.screenSize().width / 2);
    QBitmapFont& font = *m_ui.fonts().text;
    const float chipsHeight = m_ui.fonts().tinyText ? 1.3f * m_ui.fonts().tinyText->size : 0;
    float row = static_cast<float>(y);
    for (size_t i = 0; i < m_ui.mission().subBriefs.size(); ++i) {
        const float fi = static_cast<float>(i);
        painter.save();
        // Each row starts enlarged and lower down and settles into place,
        // lower rows travelling further.
        QMatrix m;
        // This translation and the last one cancel exactly, since integer division cuts both
        // toward zero: with sw 801 they are -400 and 400. Once the growth is 1 the row therefore
        // stands at its laid-out place.
        m.translate(static_cast<float>(-sw / 2), static_cast<float>(-sw / 20));
        m.translate(0, 0.2f * static_cast<float>(sh) * (1 - b) * (fi + 1));
        // At b = 0 the first three rows are enlarged 1.75, 2.5 and 3.25 times. On a 480 high
        // painter their shifts above are 96, 192 and 288.
        const float grow = 1 + 1.5f * (1 - b) * (0.5f * fi + 0.5f);
        m.scale(grow, grow);
        m.translate(static_cast<float>(sw / 2), static_cast<float>(sw / 20));
        painter.setMatrix(m);
        // Lower rows get smaller stars: 1.2, 0.9 and 0.6 times h for the first three.
        const float starH = (1.2f - 0.3f * fi) * static_cast<float>(h);
        const float starW = starH * static_cast<float>(stars[0]->w) / static_cast<float>(stars[0]->h);
        const std::string& text = rows()[i].text;
        const float tw = MenuText::widestLine(font, text);
        const float lift = 0.3f * font.size;
        // s holds one bit per objective from the stored campaign progress; 5 marks rows 0 and 2.
        // Testing s > 0 first keeps a negative status from counting as set bits. The marked rows
        // get a lit star 1.2 times as large behind the present one, with the same centre, so it
        // shows as a rim.
        if (s > 0 && (s & (1 << i)) != 0)
            painter.drawPixmap(
                QRectF(halfW - 0.5f * tw - 1.6f * starW, row - 0.6f * starH - lift, 1.2f * starW, 1.2f * starH),
                stars[0]);
        const Star kind = objectiveStar(static_cast<int>(i));
        const std::shared_ptr<QBitmap>& star = kind == Star::Lit ? stars[0] : kind == Star::Open ? stars[2] : stars[1];
        painter.drawPixmap(QRectF(halfW - 0.5f * tw - 1.5f * starW, row - 0.5f * starH - lift, starW, starH), star);
        font.draw(painter, HeadsUpDisplay::TEXT_COLOR, halfW, row, text, QPainter::QAlign::Center);
        // Text of several lines moves everything after it down. With font size 20, tiny size 10,
        // row 138, two text lines and one line of targets, below is 138 + 20 + 7 = 165 and the
        // next row starts at 165 + 13 + 21 = 199.
        const float below = row + static_cast<float>(MenuText::rows(text) - 1) * font.size + 0.35f * font.size;
        const bool listed = m_ui.missionMode() == MissionMode::Paused && !rows()[i].chips.empty();
        if (listed) drawTargets(painter, i, halfW, below);
        // Drops this row's matrix, so the next one does not inherit its shift and growth.
        painter.restore();
        const float chipLines = listed ? static_cast<float>(rows()[i].lineWidths.size()) : 0;
        row = below + chipLines * chipsHeight + 1.05f * font.size;
    }
    return whole(row);
}

// Wraps once at the full room to learn the line count, then halves the interval of widths to find
// the narrowest that keeps it.
std::string GameStatusMenu::rowText(size_t i) {
    QBitmapFont& font = *m_ui.fonts().text;
    const std::string& text = m_ui.mission().subBriefs[i];
    // The star hangs off the left end of the centred text, so the text gives up three font sizes:
    // a rowWidth of 660 at size 20 leaves 600.
    const float room = m_layout.rowWidth > 0 ? m_layout.rowWidth - 3 * font.size : 1e9f;
    std::string wrapped = MenuText::wrap(font, text, room);
    // Lines of even length: the narrowest width that needs no more lines.
    const int lines = MenuText::rows(wrapped);
    // A width tried and put in low needed too many lines, while high still fits, and wrapped holds
    // the text for high. Twelve halvings bring a room of 600 down to about 0.15. A single line
    // skips the search.
    float low = 0, high = room;
    for (int step = 0; step < 12 && lines > 1; ++step) {
        const float mid = 0.5f * (low + high);
        std::string tried = MenuText::wrap(font, text, mid);
        if (MenuText::rows(tried) > lines) {
            low = mid;
        } else {
            high = mid;
            wrapped = std::move(tried);
        }
    }
    return wrapped;
}

// Fills the cache on first use. The separate flag, rather than an empty list, also keeps a mission
// without sub-briefs from being worked out again. Neither rowText() nor chipsOf() calls back here,
// so setting the flag first is harmless.
const std::vector<GameStatusMenu::Row>& GameStatusMenu::rows() {
    if (m_rowsReady) return m_rows;
    m_rowsReady = true;
    for (size_t i = 0; i < m_ui.mission().subBriefs.size(); ++i) {
        Row row;
        row.text = rowText(i);
        row.chips = chipsOf(i, row.lineWidths);
        m_rows.push_back(std::move(row));
    }
    return m_rows;
}

// Measures the targets still remaining for objective i and spreads them over lines. The widths of
// those lines go out through lineWidths, which drawTargets() needs for centring.
std::vector<GameStatusMenu::Chip> GameStatusMenu::chipsOf(size_t i, std::vector<float>& lineWidths) {
    QBitmapFont& font = *m_ui.fonts().tinyText;
    const float iconH = 1.2f * font.size, gap = font.size;
    std::vector<Chip> chips;
    lineWidths.clear();
    for (const TargetKinds::KindCount& kind : TargetKinds::remaining(m_ui.missionObjectives(), static_cast<int>(i))) {
        const ObjImage* image = kind.model->getImage(0, false);
        Chip chip;
        if (image && image->bitmap && image->height > 0) {
            // A bare pointer: the chip does not keep the model's bitmap alive.
            chip.icon = image->bitmap.get();
            // Wide pictures are capped at 2.5 icon heights. With a font size of 10 the icon height
            // is 12, so a 64 x 16 image would be 48 wide and is held to 30.
            chip.iconW =
                std::min(2.5f * iconH, iconH * static_cast<float>(image->width) / static_cast<float>(image->height));
        }
        chip.label = TargetKinds::label(kind);
        chip.labelW = font.getWidth(chip.label);
        const float w = chip.iconW + 0.25f * font.size + chip.labelW;
        // The first chip opens a line even if it is wider than the row. After that, with rowWidth
        // 300, a line of 200, gap 10 and a chip of 95 make 305, so the chip starts a new line.
        if (lineWidths.empty() || (m_layout.rowWidth > 0 && lineWidths.back() + gap + w > m_layout.rowWidth)) {
            lineWidths.push_back(w);
        } else {
            lineWidths.back() += gap + w;
        }
        chip.line = static_cast<int>(lineWidths.size()) - 1;
        chips.push_back(std::move(chip));
    }
    return chips;
}

// Repeats the icon height, gap and quarter-size spacing of chipsOf(); changing one without the
// other puts the lines off centre. The line step of 1.3 font sizes likewise matches chipsHeight in
// showStars().
void GameStatusMenu::drawTargets(QPainter& painter, size_t i, float x, float y) {
    QBitmapFont& font = *m_ui.fonts().tinyText;
    const float iconH = 1.2f * font.size, gap = font.size;
    const Row& row = rows()[i];
    // No chip has line -1, so the first one sets the starting point and baseline.
    int line = -1;
    float at = 0, baseline = y;
    for (const Chip& chip : row.chips) {
        if (chip.line != line) {
            line = chip.line;
            at = x - 0.5f * row.lineWidths[static_cast<size_t>(line)];
            baseline = y + font.size + 1.3f * font.size * static_cast<float>(line);
        }
        if (chip.icon) {
            // The picture keeps its proportions inside its box, standing on the text's baseline.
            const float w = chip.iconW, hgt = std::min(iconH, w * static_cast<float>(chip.icon->h) /
                                                                  std::max(1.0f, static_cast<float>(chip.icon->w)));
            painter.drawPixmap(QRectF(at, baseline - hgt + 0.15f * font.size, w, hgt), chip.icon);
        }
        // A chip without a picture has iconW 0 but still takes the quarter-size space, as it was
        // measured.
        at += chip.iconW + 0.25f * font.size;
        font.draw(painter, HeadsUpDisplay::TEXT_COLOR, at, baseline, chip.label, QPainter::QAlign::Left);
        at += chip.labelW + gap;
    }
}

// Translates the context's star status: 0 is lit, 2 is open, and other values give no star.
// Indices outside 0 to 2 are answered without asking the context.
GameStatusMenu::Star GameStatusMenu::objectiveStar(int i) const {
    if (i < 0 || i >= 3) return Star::None;
    switch (m_ui.starStatus(i)) {
        case 0:
            return Star::Lit;
        case 2:
            return Star::Open;
        default:
            return Star::None;
    }
}

// The random source captures this menu, which also owns the particles, so both end together.
void GameStatusMenu::createParticles(int count) {
    m_particles = StarBurst::create(count, m_ui.screenSize(), m_ui.loadPixmap(ScreenImages::STAR_PARTICLE),
                                    [this] { return m_ui.world().pseudoRandom(); });
}
