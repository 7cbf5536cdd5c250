/*
 * Paints the mission's outcome, brief and star rows straight onto the screen, with no menu items
 * of its own. The game's mode is read at each draw, so the panel follows a change of mode without
 * being rebuilt. onTick runs a countdown that drawMenu converts into the progress of the star
 * rows. The first draw of a completed mission also creates the particle burst, which later ticks
 * move and later draws paint.
 */
#include "game/menus/GameStatusMenu.h"

#include <algorithm>

#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QBitmapFont.h"
#include "framework/graphics/QPainter.h"
#include "framework/graphics/QParticles.h"
#include "framework/menus/QInterpolator.h"
#include "game/menus/ScreenImages.h"
#include "game/menus/StarBurst.h"
#include "game/view/HeadsUpDisplay.h"
#include "game/world/Skyfray.h"

namespace {

// Toward zero, as the layout rules count.
int whole(float v) { return static_cast<int>(v); }

}  // namespace

// The started flag affects only how far down the star rows begin.
GameStatusMenu::GameStatusMenu(Skyfray& ui, bool started) : QMenu(*ui.context()), m_ui(ui), m_started(started) {
    setSize(ui.m_size);
}

// Defined here because the header only forward declares QParticles, and the unique_ptr needs the
// full type to delete it.
GameStatusMenu::~GameStatusMenu() = default;

QRect GameStatusMenu::rect() const { return QRect(0, 0, m_ui.m_size.width, m_ui.m_size.height); }

void GameStatusMenu::drawMenu(QPainter& painter, bool pre, const SelectedItems&) {
    // Everything is painted in the second of the two passes.
    if (pre) return;
    drawStatus(painter);
    // Maps the countdown to progress: 2, 1 and 0 seconds left give 0, 0.5 and 1. The factor is one
    // over STARS_TIME, so the two must change together.
    const bool completed = drawGameStatus(painter, 1 - 0.5f * m_starSecs);
    // The null check makes this happen once per panel, although the mission stays completed for
    // every following draw.
    if (completed && !m_particles) createParticles(StarBurst::particleCount(m_ui.stars()));
    if (m_particles) m_particles->draw(painter);
}

bool GameStatusMenu::onTick(float secs) {
    // A hair over the tick keeps 1/60 s from truncating to no tick at all.
    if (m_particles) m_particles->onTick(static_cast<int>(StarBurst::FPS * secs + 1e-3f));
    // Stopping at zero keeps the progress from passing 1, where the rows are at rest.
    m_starSecs = std::max(0.0f, m_starSecs - secs);
    return QMenu::onTick(secs);
}

void GameStatusMenu::drawStatus(QPainter& painter) {
    // The layout unit is 7% of the screen height. At a height of 1000 it is 70, which puts the
    // title at 210 and the failure text at about 637.
    const int u = whole(0.07f * static_cast<float>(m_ui.m_size.height));
    const float x = static_cast<float>(m_ui.m_size.width / 2);
    const Color c = HeadsUpDisplay::TEXT_COLOR;
    const auto centre = QPainter::QAlign::Center;
    if (m_ui.mode() == SkyfrayEngine::Mode::Completed) {
        m_ui.titleFont->draw(painter, c, x, static_cast<float>(3 * u), "Mission completed!", centre);
    } else if (m_ui.mode() == SkyfrayEngine::Mode::Failed) {
        m_ui.titleFont->draw(painter, c, x, static_cast<float>(3 * u), "Mission failed!", centre);
        m_ui.textFont->draw(painter, c, x, 3.1f * static_cast<float>(u) + static_cast<float>(whole(2.0f * u) + 4 * u),
                            m_ui.endText, centre);
    }
}

bool GameStatusMenu::drawGameStatus(QPainter& painter, float animTime) {
    const int u = whole(0.07f * static_cast<float>(m_ui.m_size.height));
    // With u at 70 this is 490 - 238 = 252. The star rows then begin at 602 when started is set
    // and at 462 otherwise.
    const int d = 7 * u + whole(-3.4f * static_cast<float>(u));
    if (m_ui.mode() == SkyfrayEngine::Mode::Paused)
        m_ui.titleFont->draw(painter, HeadsUpDisplay::TEXT_COLOR, static_cast<float>(m_ui.m_size.width / 2),
                             static_cast<float>(d), m_ui.brief, QPainter::QAlign::Center);
    // A failed mission shows no rows; drawStatus writes the reason for the failure in that area
    // instead.
    if (m_ui.mode() != SkyfrayEngine::Mode::Failed)
        showStars(painter, u, m_started ? d + 5 * u : d + 3 * u, false, animTime);
    return m_ui.mode() == SkyfrayEngine::Mode::Completed;
}

int GameStatusMenu::showStars(QPainter& painter, int h, int y, bool, float animTime) {
    // The recorded result is a set of bits, one per objective. It decides the rim behind a star,
    // while the star itself shows the current attempt.
    const int s =
        m_ui.getMissionStatus(m_ui.getCampaignId(), SkyfrayEngine::getMissionId(m_ui.getPageId(), m_ui.getMissionId()));
    const float b = QInterpolator::AccelerateDecelerate(1, 2).interpolate(animTime);
    const int sw = painter.size().width, sh = painter.size().height;
    const auto& stars = m_ui.m_images.starImages;  // on, off, mid
    // The first picture's proportions size the stars in all three states, so without it, or with
    // no height to divide by, no row is drawn and y comes back unchanged.
    if (!stars[0] || stars[0]->h <= 0) return y;
    const float halfW = static_cast<float>(m_ui.m_size.width / 2);
    QBitmapFont& font = *m_ui.textFont;
    float row = static_cast<float>(y);
    for (size_t i = 0; i < m_ui.subBriefs.size(); ++i) {
        const float fi = static_cast<float>(i);
        painter.save();
        // Each row starts enlarged and lower down and settles into place,
        // lower rows travelling further.
        QMatrix m;
        // The scaling is wrapped in a shift and its opposite, to grow about a point near the top
        // centre. When b reaches 1, the drop is 0 and the scale 1, the two shifts cancel, and the
        // row is drawn plainly.
        m.translate(static_cast<float>(-sw / 2), static_cast<float>(-sw / 20));
        m.translate(0, 0.2f * static_cast<float>(sh) * (1 - b) * (fi + 1));
        // At b = 0 the first three rows start at 1.75, 2.5 and 3.25 times their size.
        const float grow = 1 + 1.5f * (1 - b) * (0.5f * fi + 0.5f);
        m.scale(grow, grow);
        m.translate(static_cast<float>(sw / 2), static_cast<float>(sw / 20));
        painter.setMatrix(m);
        // Rows 0, 1 and 2 get stars of 1.2, 0.9 and 0.6 times h. The size would reach zero at row
        // 4, so the formula suits only a short list.
        const float starH = (1.2f - 0.3f * fi) * static_cast<float>(h);
        const float starW = starH * static_cast<float>(stars[0]->w) / static_cast<float>(stars[0]->h);
        const std::string& text = m_ui.subBriefs[i];
        const float tw = font.getWidth(text);
        const float lift = 0.3f * font.size;
        // A lit star 1.2 times as large goes behind the normal one, about the same centre, and
        // shows as a rim. A result of 5 rims rows 0 and 2. The test for s > 0 matters because a
        // negative number has its high bits set and could match.
        if (s > 0 && (s & (1 << i)) != 0)
            painter.drawPixmap(
                QRectF(halfW - 0.5f * tw - 1.6f * starW, row - 0.6f * starH - lift, 1.2f * starW, 1.2f * starH),
                stars[0]);
        const Star kind = objectiveStar(static_cast<int>(i));
        const std::shared_ptr<QBitmap>& star = kind == Star::Lit ? stars[0] : kind == Star::Open ? stars[2] : stars[1];
        painter.drawPixmap(QRectF(halfW - 0.5f * tw - 1.5f * starW, row - 0.5f * starH - lift, starW, starH), star);
        font.draw(painter, HeadsUpDisplay::TEXT_COLOR, halfW, row, text, QPainter::QAlign::Center);
        // Undoes this row's matrix, so that the next row starts from the untouched one.
        painter.restore();
        row += static_cast<float>(whole(1.5f * static_cast<float>(h)));
    }
    return whole(row);
}

GameStatusMenu::Star GameStatusMenu::objectiveStar(int i) const {
    // The range test must come before the array access, since rows are counted by subBriefs while
    // only three objectives are stored.
    if (i < 0 || i >= 3 || !m_ui.m_objectives.missionStars[static_cast<size_t>(i)]) return Star::None;
    if (m_ui.isCompletedStar(i) || m_ui.mode() == SkyfrayEngine::Mode::Completed) return Star::Lit;
    return Star::Open;
}

void GameStatusMenu::createParticles(int count) {
    // The random source captures this panel; the panel owns the particles, so they go when it
    // goes.
    m_particles = StarBurst::create(count, m_ui.m_size, m_ui.loadPixmap(ScreenImages::STAR_PARTICLE),
                                    [this] { return m_ui.pseudoRandom(); });
}
