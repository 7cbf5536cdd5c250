#include "game/screens/MainMenuScenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/core/QContext.h"
#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QPainter.h"
#include "game/screens/ScreenImages.h"

namespace {

// A cloud: which image, its height on the backdrop, where it starts and how
// many backdrop pixels a second it drifts to the left (the far, small ones
// slower).
struct Drift {
    int image;
    float y, x, speed;
};
constexpr std::array<Drift, 6> CLOUDS{{
    {0, 36, 120, 10},
    {0, 70, 980, 9},
    {2, 150, 1320, 12},
    {1, 210, 300, 6},
    {1, 300, 1120, 5},
    {2, 360, 700, 4},
}};

// The sea between the horizon and the top of the cloud bank.
constexpr float HORIZON = 470, SEA_BOTTOM = 640;
// A wave line comes and goes in this many seconds, each time somewhere else.
constexpr float WAVE_SECONDS = 5.5f;
// The cloud bank drifts round this many backdrop pixels a second.
constexpr float BANK_SPEED = 7;

// A number from 0 to 1 for wave i's n-th showing: the same every run.
float spread(uint32_t i, uint32_t n, uint32_t salt) {
    uint32_t h = i * 0x9e3779b1u ^ (n + salt) * 0x85ebca6bu;
    h ^= h >> 15;
    h *= 0xc2b2ae35u;
    h ^= h >> 13;
    return static_cast<float>(h % 10007u) / 10007.0f;
}

QRectF onScreen(const QRectF& place, float x, float y, const QBitmap& image) {
    const float s = place.w / MainMenuScenery::BACKDROP_WIDTH;
    return {place.x + x * s, place.y + y * s, static_cast<float>(image.width()) * s,
            static_cast<float>(image.height()) * s};
}

}  // namespace

MainMenuScenery::MainMenuScenery()
    : m_backdrop(QBitmap::load(ScreenImages::MAIN_BG)),
      m_clouds{QBitmap::load(ScreenImages::MAIN_CLOUD_1), QBitmap::load(ScreenImages::MAIN_CLOUD_2),
               QBitmap::load(ScreenImages::MAIN_CLOUD_3)},
      m_wave(QBitmap::load(ScreenImages::MAIN_WAVE)),
      m_bank(QBitmap::load(ScreenImages::MAIN_CLOUDS)) {}

QRectF MainMenuScenery::placement(QSize screen) {
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    const float s = std::max(w / BACKDROP_WIDTH, h / BACKDROP_HEIGHT);
    return {(w - BACKDROP_WIDTH * s) / 2, (h - BACKDROP_HEIGHT * s) / 2, BACKDROP_WIDTH * s, BACKDROP_HEIGHT * s};
}

void MainMenuScenery::drawBehind(QPainter& painter, QSize screen) const {
    const QRectF place = placement(screen);
    if (m_backdrop) painter.drawPixmap(place, m_backdrop.get());
    drawWaves(painter, place);
    drawClouds(painter, place);
}

void MainMenuScenery::drawClouds(QPainter& painter, const QRectF& place) const {
    for (const Drift& cloud : CLOUDS) {
        const QBitmap* image = m_clouds[static_cast<size_t>(cloud.image)].get();
        if (!image) continue;
        // Out at the left, back in at the right.
        const float width = static_cast<float>(image->width());
        const float x = std::fmod(cloud.x - cloud.speed * m_time, BACKDROP_WIDTH + width);
        painter.drawPixmap(onScreen(place, x < -width ? x + BACKDROP_WIDTH + width : x, cloud.y, *image), image);
    }
}

void MainMenuScenery::drawWaves(QPainter& painter, const QRectF& place) const {
    if (!m_wave) return;
    for (uint32_t i = 0; i < WAVES; ++i) {
        // Each wave runs its own cycle, started at its own time.
        const float phase = m_time / WAVE_SECONDS + spread(i, 0, 7);
        const auto showing = static_cast<uint32_t>(phase);
        const float within = phase - static_cast<float>(showing);
        const float depth = spread(i, showing, 1);
        const float y = HORIZON + 14 + depth * (SEA_BOTTOM - HORIZON - 14);
        // Nearer waves are larger and drift a little faster.
        const float size = 0.45f + 1.1f * depth;
        const float x = spread(i, showing, 2) * BACKDROP_WIDTH + (4 + 8 * depth) * within * WAVE_SECONDS;
        QRectF r = onScreen(place, x, y, *m_wave);
        r.w *= size;
        r.h *= size;
        painter.save();
        painter.setOpacity(0.75f * std::sin(3.14159265f * within));
        painter.drawPixmap(r, m_wave.get());
        painter.restore();
    }
}

void MainMenuScenery::drawInFront(QPainter& painter, QSize screen) const {
    if (!m_bank) return;
    const QRectF place = placement(screen);
    const float width = static_cast<float>(m_bank->width());
    const float shift = std::fmod(BANK_SPEED * m_time, width);
    const float y = BACKDROP_HEIGHT - static_cast<float>(m_bank->height());
    // Two copies side by side: the bank's two ends meet.
    painter.drawPixmap(onScreen(place, -shift, y, *m_bank), m_bank.get());
    painter.drawPixmap(onScreen(place, width - shift, y, *m_bank), m_bank.get());
}

bool MainMenuSceneryLayer::onTick(float secs) {
    if (m_side == Side::Behind && !m_alreadyUpdated) m_scenery->advance(std::fabs(secs));
    m_alreadyUpdated = true;
    return false;
}

void MainMenuSceneryLayer::drawMenu(QPainter& painter, bool pre, const SelectedItems&) {
    m_alreadyUpdated = false;
    if (pre) return;
    if (m_side == Side::Behind)
        m_scenery->drawBehind(painter, m_screenContext.size());
    else
        m_scenery->drawInFront(painter, m_screenContext.size());
}
