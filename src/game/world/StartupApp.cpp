/*
 * Adds up positive ticks and fills every frame with one plain colour.
 */
#include "game/world/StartupApp.h"

#include "framework/graphics/QPainter.h"

void StartupApp::onTick(int ticks) {
    if (ticks > 0) m_ticks += ticks;
}

void StartupApp::draw(QPainter& painter) {
    // The sky's midday blue.
    painter.clear(0.45f, 0.70f, 0.86f, 1.0f);
}
