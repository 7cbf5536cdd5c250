#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/geometry/QPointF.h"
#include "framework/geometry/QSize.h"

class QXmlObject;
class ScreenContext;

// What the campaign map shows for the stored progress, worked out apart from
// the menus that draw it: which pins, paths and stars each page gets, and
// where the walk through the pages stops. Missions are revealed in order:
// the next one once the one before it is completed, an extra mission once
// every regular mission before it on its page has all three stars, and the
// next page once enough stars are earned on the current one.
namespace CampaignMap {

struct Pin {
    int mission = 0;  // counted among the page's missions, from 0
    int label = 0;    // counted among all the page element's children, from 1
    QPointF at;       // the pin point on the display
    int status = -1;  // the stored status: -1 never started, 0 started, else star bits
    bool extra = false;
};

struct Path {
    QPointF from, to;
};

struct Page {
    int page = 0;   // the page element's number, from 0
    QSize mapSize;  // the page's map image as drawn
    QPointF mapAt;  // where the map image is drawn
    std::vector<Pin> pins;
    std::vector<Path> paths;
    // Stars still needed to open the next page; 0 when no plate is shown.
    int moreStars = 0;
};

// The map image of a page at its drawn size (before fitting it to the
// display), or an empty size when it has none.
using MapImageSize = std::function<QSize(int page)>;

// Walks the campaign file's pages. Updates the engine's page sizes (progress())
// for every page it walks, as the progress rules need them.
std::vector<Page> walk(const QXmlObject& campaign, int campaignId, QSize display, const MapImageSize& mapImageSize,
                       ScreenContext& ui);

// The dots of a dotted path: their centres from `from` towards `to`, one
// every fiftieth of the display width or a little more, ending about half a
// step before `to`. A segment shorter than one step has none.
std::vector<QPointF> pathDots(QPointF from, QPointF to, int displayWidth);

// The text of the plate that asks for more stars.
std::string moreStarsText(int need);

}  // namespace CampaignMap
