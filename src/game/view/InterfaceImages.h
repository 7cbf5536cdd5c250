#pragma once

#include <array>
#include <memory>

class QBitmap;

// The images over and around the flight, loaded once with the content at the
// interface's scale: pause and end backgrounds, the object shadow, the stars,
// the fuel gauge, the mini-map's frame, ground, base and dots, and the
// circles that mark targets; the plates behind text and bars, the warning
// sign, the plane beside the health bar and the red of a hit.
struct InterfaceImages {
    std::shared_ptr<QBitmap> pausedBackground, m_shadow, m_overPixmap;
    std::array<std::shared_ptr<QBitmap>, 3> starImages{};
    std::array<std::shared_ptr<QBitmap>, 2> m_fuelMeter{};
    std::shared_ptr<QBitmap> m_mapBorders, m_mapGroundPixmap, m_mapBasePixmap, m_mapBg;
    std::array<std::shared_ptr<QBitmap>, 6> m_mapDots{};
    std::array<std::shared_ptr<QBitmap>, 2> m_targetCircles{};
    std::shared_ptr<QBitmap> m_plate, m_warning, m_healthPlane, m_hitEdge;
};
