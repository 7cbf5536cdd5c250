#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/geometry/QRect.h"
#include "framework/menus/QMenu.h"

class QBitmap;
class QParticles;
class ScreenContext;

// The status panel of the pre-flight, pause and result screens: the outcome,
// the mission brief, a row for each star objective with its star (rows
// settle into place over a second), and the burst of stars over a completed
// mission. Each row also lists the targets its star still waits for, by
// kind, with the kind's picture.
class GameStatusMenu : public QMenu {
public:
    static constexpr float STARS_TIME = 2.0f;

    // Where the screen's parts go, inside the safe area: the title, the row
    // of buttons under it, the column of small buttons at the left edge and
    // the objective rows between that column and its mirror image.
    struct Layout {
        float titleY = 0;  // the title's baseline
        int buttonsTop = 0;
        int buttonsHeight = 0;
        QRect side;            // the sound and help buttons' column
        int rowsTop = 0;       // the first row's baseline
        float rowsCentre = 0;  // the rows' centre line, between the column and the right edge
        float rowWidth = 0;
    };
    // buttonsHeight: the row of buttons' height; side: the column's buttons'
    // size (width x height of each).
    static Layout layout(ScreenContext& ui, int buttonsHeight, QSize sideButton);

    GameStatusMenu(ScreenContext& ui, bool started, Layout layout);
    ~GameStatusMenu() override;

    void drawMenu(QPainter& painter, bool pre, const SelectedItems& selectedItems) override;
    bool onTick(float secs) override;
    QRect rect() const override;
    QMenuItem* itemAt(int) const override { return nullptr; }
    int itemCount() const override { return 0; }
    // The objective rows are still sliding in.
    bool isSettling() const override { return m_starSecs > 0; }

    void drawStatus(QPainter& painter);
    // True when the mission is completed.
    bool drawGameStatus(QPainter& painter, float animTime);
    // The y below the last row.
    int showStars(QPainter& painter, int h, int y, bool showBest, float animTime);
    // The line of targets under row i, centred at x with its top at y.
    void drawTargets(QPainter& painter, size_t i, float x, float y);
    void createParticles(int count);

    // The star of objective i: lit once achieved (all of them on a completed
    // mission), open while it can still be won, none when the mission has no
    // such objective or it is lost.
    enum class Star { Lit, Open, None };
    Star objectiveStar(int i) const;

    const QParticles* particles() const { return m_particles.get(); }

private:
    // One kind of target under a row: its picture and its count.
    struct Chip {
        const QBitmap* icon = nullptr;
        float iconW = 0;
        std::string label;
        float labelW = 0;
        int line = 0;  // chips that do not fit the row's width go on to further lines
    };
    // What a row shows, worked out once for the screen: the screen is
    // rebuilt whenever the targets can have changed.
    struct Row {
        std::string text;  // broken into lines that fit the row
        std::vector<Chip> chips;
        std::vector<float> lineWidths;  // of each line of chips
    };
    const std::vector<Row>& rows();
    // The objective's text broken into lines of even length that fit the row.
    std::string rowText(size_t i);
    std::vector<Chip> chipsOf(size_t i, std::vector<float>& lineWidths);

    std::vector<Row> m_rows;
    bool m_rowsReady = false;
    ScreenContext& m_ui;
    std::unique_ptr<QParticles> m_particles;
    float m_starSecs = STARS_TIME;
    bool m_started;
    Layout m_layout;
};
