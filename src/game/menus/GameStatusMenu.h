#pragma once

#include <memory>

#include "framework/menus/QMenu.h"

class QParticles;
class Skyfray;

// The status panel of the pre-flight, pause and result screens: the outcome,
// the mission brief, a row for each star objective with its star (rows
// settle into place over a second), and the burst of stars over a completed
// mission.
class GameStatusMenu : public QMenu {
public:
    static constexpr float STARS_TIME = 2.0f;

    GameStatusMenu(Skyfray& ui, bool started);
    ~GameStatusMenu() override;

    void drawMenu(QPainter& painter, bool pre, const SelectedItems& selectedItems) override;
    bool onTick(float secs) override;
    QRect rect() const override;
    QMenuItem* itemAt(int) const override { return nullptr; }
    int itemCount() const override { return 0; }

    void drawStatus(QPainter& painter);
    // True when the mission is completed.
    bool drawGameStatus(QPainter& painter, float animTime);
    // The y below the last row.
    int showStars(QPainter& painter, int h, int y, bool showBest, float animTime);
    void createParticles(int count);

    // The star of objective i: lit once achieved (all of them on a completed
    // mission), open while it can still be won, none when the mission has no
    // such objective or it is lost.
    enum class Star { Lit, Open, None };
    Star objectiveStar(int i) const;

    const QParticles* particles() const { return m_particles.get(); }

private:
    Skyfray& m_ui;
    std::unique_ptr<QParticles> m_particles;
    float m_starSecs = STARS_TIME;
    bool m_started;
};
