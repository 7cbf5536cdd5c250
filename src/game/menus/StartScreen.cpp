/*
 * Keeps planes flying across behind the menu. onTick moves them, drops those that are far enough
 * to the right and refills the list through addPlane; drawMenu then paints each one from its
 * position, where x and y are fractions of the screen and z is the drawing scale. The planes are
 * held by raw pointer, so each one leaves the list with a release.
 */
#include "game/menus/StartScreen.h"

#include <cmath>

#include "framework/graphics/QPainter.h"
#include "framework/shell/QRandom.h"
#include "game/objects/AirplaneObj.h"
#include "game/view/FrameMatrices.h"
#include "game/world/Skyfray.h"

StartScreen::StartScreen(Skyfray& world, QContext& context) : QMenu(context), m_world(world) {}

StartScreen::~StartScreen() {
    for (AirplaneObj* plane : m_mainScreenPlanes) plane->release();
}

bool StartScreen::onTick(float secs) {
    // One step for each drawn frame at most: drawMenu clears the flag, so further ticks before the
    // next drawing change nothing.
    if (m_alreadyUpdated) return false;
    m_alreadyUpdated = true;
    const float step = std::fabs(secs) * static_cast<float>(m_world.fps()) * 0.75f;
    for (size_t i = 0; i < m_mainScreenPlanes.size();) {
        AirplaneObj* plane = m_mainScreenPlanes[i];
        PointF3 p = plane->pos();
        p.x += plane->speed.x * step;
        p.y += plane->speed.y * step;
        plane->setPos(p);
        plane->speed.z = 0.1f * std::sin(plane->m_propelCount / 25);
        // The limit lies farther out for a smaller z: 1.5 at z 1, but 3 at z 0.5.
        if (p.x > 1.5f / p.z) {
            plane->release();
            // The next plane slides into index i, so i is not advanced.
            m_mainScreenPlanes.erase(m_mainScreenPlanes.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        plane->m_propelCount += 50 * std::fabs(secs);
        ++i;
    }
    // Stops as soon as addPlane fails; without the model the list would never fill up.
    while (m_mainScreenPlanes.size() < PLANES && addPlane()) {
    }
    return false;
}

bool StartScreen::addPlane() {
    // Without the model the menu goes without its planes.
    Model* model = m_world.model("airplane/hellcat");
    if (!model) return false;
    QRandom& random = SkyfrayEngine::rand();
    const int a = random.next(75), b = random.next(100), c = random.next(75), d = random.next(30), e = random.next(100);
    AirplaneObj* plane = AirplaneObj::create(
        model,
        PointF3(-0.01f * static_cast<float>(b + 50), 0.01f * static_cast<float>(c), 0.01f * static_cast<float>(a + 25)),
        0);
    plane->m_acc = 1;
    plane->m_tyresDown = 0;
    plane->speed = PointF3(0.0001f * static_cast<float>(d + 120), 0.00001f * static_cast<float>(e - 50), 0);
    m_mainScreenPlanes.push_back(plane);
    return true;
}

void StartScreen::drawMenu(QPainter& painter, bool pre, const SelectedItems&) {
    m_alreadyUpdated = false;
    if (pre) return;
    const float w = static_cast<float>(m_world.screenSize().width), h = static_cast<float>(m_world.screenSize().height);
    for (AirplaneObj* plane : m_mainScreenPlanes) {
        const PointF3 p = plane->pos();
        m_objMatrix.reset();
        FrameMatrices::rotateAndScale(m_objMatrix, -plane->angle(), 0, 0, plane->direction(), p.z, p.z);
        painter.save();
        painter.setMatrix(m_objMatrix);
        plane->draw(painter, p.x * w, p.y * h);
        painter.restore();
    }
}
