#pragma once

#include <array>
#include <memory>

#include "framework/menus/QMenu.h"

class QBitmap;
class QContext;

// What lies behind and in front of the main menu's planes: a sky over the
// sea composed for the widest phone (20:9) and cropped, never stretched, to
// narrower screens, with clouds that drift across it, wave lines that come
// and go on the sea, and a cloud bank along the bottom that drifts round.
// Everything is placed in the backdrop's own pixels (BACKDROP_WIDTH x
// BACKDROP_HEIGHT) and moves with the time the menu has run.
class MainMenuScenery {
public:
    static constexpr float BACKDROP_WIDTH = 1600;
    static constexpr float BACKDROP_HEIGHT = 720;
    static constexpr int WAVES = 18;

    MainMenuScenery();

    void advance(float secs) { m_time += secs; }
    float time() const { return m_time; }

    // Sky, sun, islands and sea, then the clouds and the wave lines.
    void drawBehind(QPainter& painter, QSize screen) const;
    // The cloud bank, in front of the planes.
    void drawInFront(QPainter& painter, QSize screen) const;

    // Where the backdrop lies on a screen of this size: it covers the screen,
    // centred, at the smallest scale that leaves no edge uncovered.
    static QRectF placement(QSize screen);

private:
    void drawClouds(QPainter& painter, const QRectF& place) const;
    void drawWaves(QPainter& painter, const QRectF& place) const;

    std::shared_ptr<QBitmap> m_backdrop;
    std::array<std::shared_ptr<QBitmap>, 3> m_clouds;
    std::shared_ptr<QBitmap> m_wave;
    std::shared_ptr<QBitmap> m_bank;
    float m_time = 0;
};

// One side of the scenery as a menu layer: the layer behind the planes moves
// the scenery on, once between two draws, so that the menus' nested ticking
// cannot speed it up.
class MainMenuSceneryLayer : public QMenu {
public:
    enum class Side { Behind, InFront };

    MainMenuSceneryLayer(QContext& context, std::shared_ptr<MainMenuScenery> scenery, Side side)
        : QMenu(context), m_screenContext(context), m_scenery(std::move(scenery)), m_side(side) {}

    bool onTick(float secs) override;
    void drawMenu(QPainter& painter, bool pre, const SelectedItems& selectedItems) override;
    QMenuItem* itemAt(int) const override { return nullptr; }
    int itemCount() const override { return 0; }

private:
    QContext& m_screenContext;
    std::shared_ptr<MainMenuScenery> m_scenery;
    Side m_side;
    bool m_alreadyUpdated = false;
};
