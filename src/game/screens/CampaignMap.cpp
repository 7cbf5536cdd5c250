/*
 * Turns the campaign's XML and the stored progress into plain page layouts. walk goes through
 * pages and missions in file order and carries two things from one to the next: the status of the
 * last regular mission, which decides what is revealed, and that mission's point, where the next
 * path starts. startPage and pinPoint supply the positions. pathDots and moreStarsText stand apart
 * from the walk and turn its results into dots and words.
 */
#include "game/screens/CampaignMap.h"

#include <cmath>

#include "framework/data/QXmlObject.h"
#include "framework/data/QXmlValues.h"
#include "game/progress/CampaignProgress.h"
#include "game/screens/ScreenContext.h"

namespace CampaignMap {

namespace {

// A fully starred mission: all three bits.
constexpr int PERFECT = 7;

// The map image fills nine tenths of the display width, centred, so that the
// pins (fractions of the map image) land on what the image shows.
Page startPage(int page, QSize display, QSize image) {
    Page result;
    result.page = page;
    const int w = static_cast<int>(0.9f * static_cast<float>(display.width));
    // Keeps the image's proportions: on a display 1000 wide, a 500 by 250 image gives 900 by 450.
    // An image without width gets height 0, which also avoids dividing by zero.
    const int h = image.width > 0 ? w * image.height / image.width : 0;
    result.mapSize = QSize(w, h);
    result.mapAt = QPointF(static_cast<float>((display.width - w) / 2), static_cast<float>((display.height - h) / 2));
    return result;
}

QPointF pinPoint(const QXmlObject& mission, const Page& page, QSize display) {
    const float x = attributeFloat(mission, "x", 0), y = attributeFloat(mission, "y", 0);
    return QPointF(
        x * static_cast<float>(page.mapSize.width) + static_cast<float>((display.width - page.mapSize.width) / 2),
        y * static_cast<float>(page.mapSize.height) + static_cast<float>((display.height - page.mapSize.height) / 2));
}

}  // namespace

std::vector<Page> walk(const QXmlObject& campaign, int campaignId, QSize display, const MapImageSize& mapImageSize,
                       ScreenContext& ui) {
    std::vector<Page> pages;
    ui.progress().clearPages();
    const float w = static_cast<float>(display.width), h = static_cast<float>(display.height);
    // Starting at 1 reveals the campaign's first mission, which has none before it.
    int last = 1;  // the status of the last regular mission walked
    QPointF previous(0, 0);
    int p = -1;
    for (const QXmlObject& element : campaign.objects) {
        if (element.name != "page") continue;
        ++p;
        // The path leaves the previous page at its right edge.
        if (previous.x > 0 && !pages.empty()) pages.back().paths.push_back({previous, QPointF(0.98f * w, 0.5f * h)});
        Page page = startPage(p, display, mapImageSize(p));
        previous = QPointF(0.02f * w, 0.5f * h);
        bool perfect = true;
        int m = 0;
        for (size_t k = 0; k < element.objects.size(); ++k) {
            const QXmlObject& mission = element.objects[k];
            if (mission.name != "mission") continue;
            const bool extra = mission.attribute("extra") != nullptr;
            const QPointF at = pinPoint(mission, page, display);
            // With statuses 7, 0 and -1 the first two missions get pins and the third does not, as
            // last is then 0. A hidden mission leaves last alone, so the rest of the page stays
            // hidden too. Extra missions change neither last nor perfect.
            if (last >= 1 && (!extra || perfect)) {
                if (!extra && previous.x > 0) page.paths.push_back({previous, at});
                const int status = ui.progress().getMissionStatus(campaignId, CampaignProgress::getMissionId(p, m));
                page.pins.push_back({m, static_cast<int>(k) + 1, at, status, extra});
                if (!extra) {
                    last = status;
                    perfect = perfect && status >= PERFECT;
                }
            }
            // Hidden missions count as well, so a mission's number, and the id made from it, does
            // not depend on progress.
            ++m;
            if (!extra) previous = at;
        }
        // The page's size has to be registered before the star rules are asked about page p below.
        ui.progress().addPage(m);
        if (m == 0) {
            // A page without missions shows nothing but keeps its number; no
            // path leads out of it.
            previous = QPointF(0, 0);
            continue;
        }
        const int need = ui.progress().getCampaignRequiredStars(p) -
                         ui.progress().getCampaignTotalStars(ui.chosenMission().campaign, p);
        if (last >= 1 && need >= 1) page.moreStars = need;
        pages.push_back(std::move(page));
        // The page itself is already in the result; stopping here keeps back the pages after it.
        if (last < 1 || need >= 1) break;
    }
    return pages;
}

std::vector<QPointF> pathDots(QPointF from, QPointF to, int displayWidth) {
    std::vector<QPointF> dots;
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // On a display 1000 wide the base step is 20. A distance of 110 gives n = 5 and a step of 22,
    // so the dots lie at 0, 22, 44, 66 and 88. Stopping half a step early keeps float rounding
    // from adding a sixth dot at the end point.
    const int n = static_cast<int>(d / (static_cast<float>(displayWidth) / 50));
    if (n <= 0) return dots;
    const float step = d / static_cast<float>(n);
    for (float s = 0; s < d - step / 2; s += step) dots.emplace_back(from.x + dx * s / d, from.y + dy * s / d);
    return dots;
}

std::string moreStarsText(int need) {
    return std::to_string(need) + (need == 1 ? " more star" : " more stars") + " required";
}

}  // namespace CampaignMap
