/*
 * Builds the campaign map screen and brings it in with a transition. onSelected has
 * loadCampaignMenu build everything, picks the transition by the screen it came from, then appends
 * the map and the back menu. loadCampaignMenu gets the layout from CampaignMap::walk and makes one
 * stack per page, from the sea at the bottom up to pins and the plate for missing stars, with the
 * decoration over all pages. The page menu is shared through the context's mapMenu, so the map
 * must be built before onSelected can animate it.
 */
#include "game/screens/CampaignMenuMsg.h"

#include <map>

#include "framework/data/QFile.h"
#include "framework/data/QXmlObject.h"
#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QBitmapFont.h"
#include "framework/menus/QButtonMenuItem.h"
#include "framework/menus/QCompoundMenu.h"
#include "framework/menus/QFadeTransform.h"
#include "framework/menus/QInterpolator.h"
#include "framework/menus/QMatrixTransform.h"
#include "framework/menus/QMenus.h"
#include "framework/menus/QPageMenu.h"
#include "framework/menus/QStackMenu.h"
#include "game/audio/GameAudio.h"
#include "game/screens/CampaignBgItem.h"
#include "game/screens/CampaignMap.h"
#include "game/screens/GameMenuMsg.h"
#include "game/screens/MainMenuMsg.h"
#include "game/screens/MethodMenuMsg.h"
#include "game/screens/ScreenContext.h"
#include "game/screens/ScreenImages.h"
#include "game/screens/ScreenItems.h"
#include "game/view/HeadsUpDisplay.h"
#include "game/view/InterfaceFonts.h"
#include "game/view/InterfaceImages.h"
#include "game/view/ReadableSizes.h"
#include "game/world/SkyfrayEngine.h"

namespace {

// The folder counts campaigns from 0 and the file from 1: campaign 0 with "-bg.jpg" gives
// "mission/0/1-bg.jpg".
std::string campaignName(int c, const std::string& suffix) {
    return "mission/" + std::to_string(c) + "/" + std::to_string(c + 1) + suffix;
}

// Toward zero, as the layout rules count.
int whole(float v) { return static_cast<int>(v); }

// The images a map is built from, loaded once per build of the map.
struct MapImages {
    // The order matters: loadCampaignMenu fills this struct by position, so a member moved here
    // must move there too.
    std::shared_ptr<QBitmap> pin, pathDot, sea, starOn, starOff, plate;
};

// Dots are given by their centres, so half the image size is taken off to get the corner. Without
// a dot image the path is left out.
void addPath(const CampaignMap::Path& path, QStackMenu& menu, const MapImages& images, int displayWidth) {
    if (!images.pathDot) return;
    const int halfW = images.pathDot->w / 2, halfH = images.pathDot->h / 2;
    for (const QPointF& dot : CampaignMap::pathDots(path.from, path.to, displayWidth))
        menu.insert(0, ScreenItems::image(images.pathDot, nullptr, QPoint(whole(dot.x) - halfW, whole(dot.y) - halfH)));
}

// A mission's flag with its number and its three stars.
void addPin(ScreenContext& ui, int campaignId, QStackMenu& menu, const CampaignMap::Pin& pin, int page,
            const MapImages& images) {
    // A missing flag image counts as size 0, so the number and stars are still placed around the
    // pin point.
    const int pinW = images.pin ? images.pin->w : 0, pinH = images.pin ? images.pin->h : 0;
    const float a = pin.at.x, b = pin.at.y;
    // The pin point lies a fifth of the way across the image and nine tenths of the way down. For
    // a 100 by 100 flag at (500, 300) the corner is (480, 210).
    auto flag = ScreenItems::image(
        images.pin,
        GameMenuMsg::createRestartMenuMsg(ui, campaignId, CampaignProgress::getMissionId(page, pin.mission)),
        QPoint(whole(a - 0.2f * static_cast<float>(pinW)), whole(b - 0.9f * static_cast<float>(pinH))));
    // The flag is small on a phone; the thumb's area around it is not.
    const int touch = static_cast<int>(std::ceil(ui.readable().touch));
    // Rounded up, so the touch area is not smaller than the readable size asks for.
    flag->touchSize = QSize(touch, touch);
    menu.append(flag);
    auto label = ScreenItems::text(std::to_string(pin.label), ui.fonts().tinyText.get());
    label->position = QPoint(whole(a + 0.2f * static_cast<float>(pinW)),
                             whole(b - 0.5f * static_cast<float>(pinH) - ui.fonts().tinyText->size));
    menu.append(label);
    // The height is a divisor below, so an image without height ends the pin here, with flag and
    // number but no stars.
    if (!images.starOn || images.starOn->h <= 0) return;
    // Three stars below the flag's foot on the round plate of the interface,
    // which sets them off from any island, large enough to count at a
    // glance; bit 0 is the left star.
    const float starH = std::max(0.55f * static_cast<float>(images.starOn->h), 1.4f * ui.readable().capitals);
    // The width follows from the height, so the stars keep their proportions when the readable
    // minimum enlarges them.
    const float starW = starH * static_cast<float>(images.starOn->w) / static_cast<float>(images.starOn->h);
    const float top = b + 0.15f * static_cast<float>(pinH);
    if (auto plate = ScreenItems::image(images.plate); plate->pixmap) {
        // The three stars span 3.2 star widths, from 1.6 left of the pin point to 1.6 right of it.
        // The plate's 3.6 leaves 0.2 at either side, and its 1.35 heights leave 0.175 above and
        // below.
        plate->size = QSize(whole(3.6f * starW), whole(1.35f * starH));
        plate->position = QPoint(whole(a - 0.5f * static_cast<float>(plate->size.width)), whole(top - 0.175f * starH));
        menu.append(plate);
    }
    for (int n = 1; n <= 3; ++n) {
        // The test for a negative status is needed because -1 has all its bits set and would light
        // three stars on a mission not yet started. Status 5 lights the left and right stars.
        const bool lit = pin.status >= 0 && (pin.status & (1 << (n - 1))) != 0;
        auto star = ScreenItems::image(
            lit ? images.starOn : images.starOff, nullptr,
            QPoint(whole(a + (static_cast<float>(n) - 2.5f) * 1.1f * starW + 0.05f * starW), whole(top)));
        star->size = QSize(whole(starW), whole(starH));
        menu.append(star);
    }
}

}  // namespace

void CampaignMenuMsg::onSelected(QMenus& menus) {
    // Built first, because this call also sets mapMenu, which the branch below looks up to let the
    // pages rise.
    std::shared_ptr<QCompoundMenu> map = loadCampaignMenu(
        m_campaignId, m_ui.loadUiPixmap(ScreenImages::PAGE_DOT_SELECTED), m_ui.loadUiPixmap(ScreenImages::PAGE_DOT));
    if (fromAs<MainMenuMsg>()) {
        // The main menu slides up and away on top while the map rises from below.
        menus.transform(getPanTransform(1), getPanTransform(-1), -FADE_DELAY_LONG);
        if (std::shared_ptr<QPageMenu> pages = m_ui.mapMenu().lock())
            pages->setTransform(getMapTransform(true), FADE_DELAY_LONG);
    } else {
        menus.transform(std::make_shared<QFadeTransform>(), nullptr, FADE_DELAY_LONG);
    }
    menus.append(map);
    // Passing this message along lets the main menu know that it was opened from the map.
    menus.append(
        createBackMenu(menus, std::make_shared<MainMenuMsg>(m_ui, MainMenuMsg::Action::None, self<MenuMsg>())));
}

void CampaignMenuMsg::onChanged(QMenus&) { m_ui.onReturnToCampaign(); }

std::shared_ptr<QCompoundMenu> CampaignMenuMsg::loadCampaignMenu(int c, std::shared_ptr<QBitmap> pageDotSelected,
                                                                 std::shared_ptr<QBitmap> pageDot) {
    QContext& context = getContext();
    const int w = m_size.width, h = m_size.height;
    auto pages = std::make_shared<QPageMenu>(context, std::move(pageDotSelected), std::move(pageDot), w / 10);
    MapImages images{m_ui.loadUiPixmap(ScreenImages::PIN, ScreenImages::PIN_SCALE),
                     m_ui.loadUiPixmap(ScreenImages::PATH_DOT),
                     m_ui.loadPixmap(ScreenImages::SEA),
                     m_ui.images().starImages[0],
                     m_ui.images().starImages[1],
                     m_ui.loadUiPixmap(ScreenImages::MORE_STARS)};
    // Cleared here as well as in walk, so that no old page sizes remain when the campaign file
    // can't be opened and walk is not reached.
    m_ui.progress().clearPages();

    // Above the pages: sky and clouds around the edges, the swaying
    // decoration and the title.
    auto decoration = std::make_shared<QStackMenu>(context);
    if (auto sky = ScreenItems::image(m_ui.loadPixmap(ScreenImages::UP_SKY)); sky->pixmap) {
        sky->size = QSize(w, h / 4);
        decoration->append(sky);
    }
    if (std::shared_ptr<QBitmap> deco = m_ui.loadPixmap(campaignName(c, "-bg-deco.png"))) {
        auto sway = std::make_shared<QStackMenu>(context);
        // A tenth of the picture hangs over the right and bottom edges: on a screen 1000 wide, a
        // picture 200 wide starts at 820.
        sway->append(ScreenItems::image(deco, nullptr, QPoint(w - deco->w * 9 / 10, h - deco->h * 9 / 10)));
        auto transform = std::make_shared<QMatrixTransform>();
        transform->setRotate(3).setZoom(1.1f).setOrigin(1, 1);
        sway->setTransform(transform, 10000, std::make_shared<QInterpolator::SineWave>(300.0f));
        decoration->append(sway);
    }
    decoration->append(ScreenItems::image(m_ui.loadPixmap(ScreenImages::UP_CLOUDS)));
    if (std::shared_ptr<QBitmap> left = m_ui.loadPixmap(ScreenImages::SIDE_CLOUDS_LEFT))
        decoration->append(ScreenItems::image(left, nullptr, QPoint(0, (h - left->h) / 2)));
    if (std::shared_ptr<QBitmap> right = m_ui.loadPixmap(ScreenImages::SIDE_CLOUDS_RIGHT))
        decoration->append(ScreenItems::image(right, nullptr, QPoint(w - right->w, (h - right->h) / 2)));
    auto title = ScreenItems::text("Select mission", m_ui.fonts().text.get(), HeadsUpDisplay::TEXT_COLOR);
    title->position = QPoint(0, h / 14);
    title->size = QSize(w, whole(m_ui.fonts().text->size));
    decoration->append(title);

    auto screen = std::make_shared<QCompoundMenu>(context);
    screen->setBackground(m_ui.loadPixmap(campaignName(c, "-bg.jpg")), m_size);

    std::unique_ptr<Stream> file = QFile::open(campaignName(c, ".xml"));
    // Without the file the screen has its background alone. mapMenu is not set on this path, so
    // callers must lock it and test the result.
    if (!file) return screen;
    const QXmlObject campaign = QXmlObject::read(*file);

    // Both the walk, for the sizes, and the drawing below ask for a page's image. The map keeps
    // the first answer, even a null one, so each image is requested once.
    std::map<int, std::shared_ptr<QBitmap>> mapImages;
    auto mapImage = [&](int p) {
        auto found = mapImages.find(p);
        if (found == mapImages.end())
            found = mapImages
                        .emplace(p, m_ui.loadPixmap(campaignName(c, std::string("-") + std::to_string(p + 1) + ".png")))
                        .first;
        return found->second;
    };
    const std::vector<CampaignMap::Page> layout = CampaignMap::walk(
        campaign, c, m_size,
        [&](int p) {
            std::shared_ptr<QBitmap> image = mapImage(p);
            // An empty size gives the page a map of height 0, so a missing image does not stop the
            // walk.
            return image ? image->size() : QSize(0, 0);
        },
        m_ui);

    int currentPage = 0;
    for (size_t i = 0; i < layout.size(); ++i) {
        const CampaignMap::Page& page = layout[i];
        // The index in the layout can differ from the page number, since pages without missions
        // are left out. setPage needs the index. If the chosen page is not in the layout, the
        // first page is shown.
        if (page.page == m_ui.chosenMission().page) currentPage = static_cast<int>(i);
        auto menu = std::make_shared<QStackMenu>(context);
        auto paths = std::make_shared<QStackMenu>(context);
        // Two seas overlap, the second shifted by half a tile and half a pulse. When one is at
        // full opacity the other is at 0.2, so the water changes while its tiling is less plain to
        // see.
        for (int layer = 0; layer < 2; ++layer) {
            // The item gets the index, not the page number, because it compares it with the page
            // count to find the last page. The count is read at drawing time, so later pages may
            // still be added.
            auto sea = std::make_shared<CampaignMenuMsg::BgItem>(images.sea, QRect(0, 0, w, h), static_cast<int>(i),
                                                                 pages.get());
            sea->alpha = 0.2f;
            // At this speed the sea needs 700 seconds to drift across the screen.
            sea->speed = QPointF(static_cast<float>(w) / 700, static_cast<float>(h) / 700);
            sea->alphaTime = 14;
            if (images.sea)
                sea->movePos = QPointF(0.5f * static_cast<float>(layer * images.sea->w),
                                       0.5f * static_cast<float>(layer * images.sea->h));
            sea->time = 7.0f * static_cast<float>(layer);
            menu->append(sea);
        }
        if (auto image = ScreenItems::image(mapImage(page.page)); image->pixmap) {
            image->size = page.mapSize;
            image->position = QPoint(whole(page.mapAt.x), whole(page.mapAt.y));
            menu->append(image);
        }
        // Placed before the pins, so the dots lie under the flags, numbers and stars.
        menu->append(paths);
        for (const CampaignMap::Path& path : page.paths) addPath(path, *paths, images, w);
        // Here the real page number is passed, not the index, since mission ids are made from it.
        for (const CampaignMap::Pin& pin : page.pins) addPin(m_ui, c, *menu, pin, page.page, images);
        if (page.moreStars > 0) {
            auto plate = std::make_shared<QButtonMenuItem>(nullptr, m_ui.loadUiPixmap(ScreenImages::MORE_STARS),
                                                           CampaignMap::moreStarsText(page.moreStars),
                                                           m_ui.fonts().text.get(), HeadsUpDisplay::TEXT_COLOR);
            plate->size = QSize(whole(0.5f * static_cast<float>(w)), 2 * whole(m_ui.fonts().text->size));
            plate->position = QPoint(w / 2 - plate->size.width / 2, 3 * h / 4);
            menu->append(plate);
        }
        pages->add(menu);
    }
    // Set after the loop, when the page it refers to has been added.
    pages->setPage(currentPage);
    m_ui.mapMenu() = pages;
    screen->add(pages);
    screen->add(decoration);
    return screen;
}
