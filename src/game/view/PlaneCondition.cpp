/*
 * Watches the player's hit points and fuel and turns them into a bar, a flash at the screen's
 * edge, blinking signs and warning sounds. onTick does the noticing: it adopts the current plane,
 * compares its hit points with the last ones seen, and leaves a flash strength and countdown that
 * drawEdge reads later. Sounds and drawing share the same lowFuel and lowHealth tests, so they
 * agree on when a warning holds. The draw methods change none of this state.
 */
#include "game/view/PlaneCondition.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QPainter.h"
#include "framework/graphics/QPlate.h"
#include "game/models/MachineModel.h"
#include "game/objects/AirplaneObj.h"
#include "game/view/FlightView.h"
#include "game/view/InterfaceFonts.h"
#include "game/view/InterfaceImages.h"
#include "game/world/SkyfrayEngine.h"

PlaneCondition::PlaneCondition(FlightView& view) : m_view(view), m_game(view.world()) {}

namespace {

constexpr Color BAR_BACK{0.118f, 0.137f, 0.157f, 0.75f};
constexpr Color HEALTH_GOOD{0.435f, 0.749f, 0.435f, 1};
constexpr Color HEALTH_HURT{0.949f, 0.757f, 0.306f, 1};
constexpr Color HEALTH_LOW{0.878f, 0.290f, 0.227f, 1};

Color healthColor(float health) {
    // Each bound belongs to the worse colour: a health of exactly 0.6 already shows HEALTH_HURT.
    if (health > 0.6f) return HEALTH_GOOD;
    if (health > PlaneCondition::LOW_HEALTH) return HEALTH_HURT;
    return HEALTH_LOW;
}

}  // namespace

void PlaneCondition::startMission() {
    m_player = m_game.playerPlane();
    // Both marks start equal, so the first tick of a flight does not take the starting value for a
    // hit.
    m_lastHitpoints = m_fullHitpoints = m_player ? m_player->hitpoints() : 0;
    m_flashTicks = 0;
    m_flashStrength = 0;
    m_wasLowFuel = m_wasLowHealth = false;
    m_fuelRepeat = m_healthRepeat = 0;
    m_warningsSounded = 0;
}

float PlaneCondition::health() const {
    // The full mark is 0 until a plane has been adopted, and dividing by it must be avoided.
    if (!m_game.playerPlane() || m_fullHitpoints <= 0) return 0;
    return std::clamp(m_game.playerPlane()->hitpoints() / m_fullHitpoints, 0.0f, 1.0f);
}

bool PlaneCondition::lowFuel() const {
    const AirplaneObj* player = m_game.playerPlane();
    const auto* model = player ? dynamic_cast<const MachineModel*>(player->model()) : nullptr;
    // A model without a tank size gives no warning. With 200 units of fuel in the model, the
    // warning begins below 50.
    return model && model->fuel > 0 && player->fuel < LOW_FUEL * static_cast<float>(model->fuel);
}

bool PlaneCondition::lowHealth() const {
    return m_game.playerPlane() && !m_game.playerPlane()->isDead() && health() < LOW_HEALTH;
}

void PlaneCondition::onTick(int ticks) {
    // Another plane starts the counting afresh; otherwise the difference between two planes' hit
    // points could pass for a hit.
    if (m_game.playerPlane() != m_player) startMission();
    if (!m_player) return;
    const float hp = m_player->hitpoints();
    // Hit points above the starting value raise the full mark, so the bar measures against the
    // most this plane has had.
    m_fullHitpoints = std::max(m_fullHitpoints, hp);
    // Losing a tenth of full health gives 0.5 + 4 * 0.1 = 0.9; from an eighth upwards the strength
    // stays at 1. A new hit restarts the countdown even if the last flash is still fading.
    if (hp < m_lastHitpoints && m_fullHitpoints > 0) {
        // A graze flashes faintly, a heavy hit brightly.
        m_flashStrength = std::min(1.0f, 0.5f + 4 * (m_lastHitpoints - hp) / m_fullHitpoints);
        m_flashTicks = FLASH_TICKS;
    } else {
        m_flashTicks = std::max(0, m_flashTicks - ticks);
    }
    m_lastHitpoints = hp;
    // A flash goes on fading outside Play, but the warnings and their repeat times stand still.
    if (m_game.mode() != SkyfrayEngine::Mode::Play) return;
    sound(lowFuel(), m_wasLowFuel, m_fuelRepeat, ticks);
    sound(lowHealth(), m_wasLowHealth, m_healthRepeat, ticks);
}

void PlaneCondition::sound(bool warned, bool& was, int& ticksToRepeat, int ticks) {
    if (!warned) {
        // Clearing this is enough to make the next warning sound at once, whatever is left in
        // ticksToRepeat.
        was = false;
        return;
    }
    ticksToRepeat -= ticks;
    if (was && ticksToRepeat > 0) return;
    was = true;
    ticksToRepeat = WARNING_REPEAT_TICKS;
    ++m_warningsSounded;
    m_game.playSound("warning", nullptr);
}

// Fifteen ticks on, fifteen off: shown for ticks 0 to 14, hidden for 15 to 29.
bool PlaneCondition::blinkOn() const { return (m_view.tickCount() / 15) % 2 == 0; }

void PlaneCondition::drawHealth(QPainter& painter, float x, float y) {
    const InterfaceImages& images = m_view.images();
    const float u = m_game.worldScale() * m_game.uiScale();
    float left = x;
    const float rowH = 16 * u;
    if (const QBitmap* icon = images.m_healthPlane.get()) {
        const float w = static_cast<float>(icon->width()), h = static_cast<float>(icon->height());
        painter.drawPixmap(QRectF(left, y + (rowH - h) * 0.5f, w, h), icon);
        left += w + 3 * u;
    }
    const float barW = 72 * u, barH = 10 * u, top = y + (rowH - barH) * 0.5f, rim = 1.5f * u;
    const QBitmap* plate = images.m_plate.get();
    drawPlate(painter, plate, QRectF(left, top, barW, barH), BAR_BACK);
    const float h = health();
    const bool low = lowHealth();
    // The bar always reads; what little is left is red, and the sign beside it blinks.
    if (h > 0) {
        // The filling never gets narrower than it is tall, so its ends stay round.
        const float inner = barH - 2 * rim;
        // With u = 1 the inside of the bar is 69 by 7, so a health of 0.05 would fill 3.45 and is
        // widened to 7.
        const float fill = std::max(inner, (barW - 2 * rim) * h);
        drawPlate(painter, plate, QRectF(left + rim, top + rim, fill, inner), healthColor(h));
    }
    if (low && blinkOn() && images.m_warning) {
        const float w = static_cast<float>(images.m_warning->width());
        const float wh = static_cast<float>(images.m_warning->height());
        painter.drawPixmap(QRectF(left + barW + 4 * u, y + (rowH - wh) * 0.5f, w, wh), images.m_warning);
    }
}

void PlaneCondition::drawFuelWarning(QPainter& painter, float x, float y) {
    const QBitmap* sign = m_view.images().m_warning.get();
    if (!sign || !lowFuel() || !blinkOn()) return;
    const float w = static_cast<float>(sign->width()), h = static_cast<float>(sign->height());
    // The sign ends 4 scaled units left of x and is centred on y.
    painter.drawPixmap(QRectF(x - w - 4 * m_game.worldScale() * m_game.uiScale(), y - h * 0.5f, w, h), sign);
}

void PlaneCondition::drawEdge(QPainter& painter) {
    const QBitmap* edge = m_view.images().m_hitEdge.get();
    if (!edge) return;
    float level = flash() * m_flashStrength;
    if (lowHealth()) {
        // A slow glow, about once a second, under any flash.
        const float glow = 0.5f + 0.5f * std::sin(static_cast<float>(m_view.tickCount()) * 6.2832f / 60);
        // The glow moves the level between 0.2 and 0.45. Taking the larger value lets a brighter
        // flash show through without the two adding up.
        level = std::max(level, 0.2f + 0.25f * glow);
    }
    if (level <= 0) return;
    // The opacity is put back by hand below, since no save and restore surround this drawing.
    const float opacity = painter.opacity();
    painter.setOpacity(std::min(1.0f, level));
    painter.drawPixmap(
        QRectF(0, 0, static_cast<float>(m_game.screenSize().width), static_cast<float>(m_game.screenSize().height)),
        edge);
    painter.setOpacity(opacity);
}
