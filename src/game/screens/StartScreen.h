#pragma once

#include <vector>

#include "framework/geometry/QMatrix.h"
#include "framework/menus/QMenu.h"

class AirplaneObj;
class ScreenContext;

// The planes crossing the main menu, at depths from a quarter to full size,
// left to right. Positions are fractions of the display (x of its width, y
// of its height); z is the plane's drawing scale. Four are always flying: one
// that leaves at the right is replaced from the left on the same tick.
class StartScreen : public QMenu {
public:
    static constexpr int PLANES = 4;

    StartScreen(ScreenContext& world, QContext& context);
    ~StartScreen() override;

    bool onTick(float secs) override;
    void drawMenu(QPainter& painter, bool pre, const SelectedItems& selectedItems) override;
    QMenuItem* itemAt(int) const override { return nullptr; }
    int itemCount() const override { return 0; }

    const std::vector<AirplaneObj*>& planes() const { return m_mainScreenPlanes; }

private:
    // False when there is no plane model to fly.
    bool addPlane();

    std::vector<AirplaneObj*> m_mainScreenPlanes;
    ScreenContext& m_world;
    QMatrix m_objMatrix;
    // Ticked at most once between two draws, so that the menus' nested
    // ticking cannot speed the planes up.
    bool m_alreadyUpdated = false;
};
