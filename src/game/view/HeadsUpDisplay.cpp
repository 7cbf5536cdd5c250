/*
 * Paints the overlays of the flight from the state of the world and the view in that frame, and
 * keeps little of its own: the mission's map bitmap, the star animations and the plane's
 * condition. startMission has to run before stars can show, since it creates them; it also drops
 * the old map, which the next draw with a drawing layer rebuilds. draw then paints the parts in a
 * fixed order, while tickStars moves the animations on. The level, health, fuel and stars are
 * placed from the device's safe area, the map from the screen's width.
 */
#include "game/view/HeadsUpDisplay.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "framework/core/QDeviceInfo.h"
#include "framework/geometry/QMatrix.h"
#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QBitmapFont.h"
#include "framework/graphics/QPainter.h"
#include "game/models/MachineModel.h"
#include "game/objects/AirplaneObj.h"
#include "game/terrain/GroundBlock.h"
#include "game/view/FlightView.h"
#include "game/view/InterfaceFonts.h"
#include "game/view/InterfaceImages.h"
#include "game/view/ViewGeometry.h"
#include "game/world/SkyfrayEngine.h"

namespace {

float roundedMargin(const SkyfrayEngine& game, float rounded, float plain) {
    return QDeviceInfo(*const_cast<SkyfrayEngine&>(game).context()).isRoundedScreen() ? rounded : plain;
}

// The top-left corner of the part of the screen that corners and cut-outs
// leave free: the level number and the stars keep clear of a cut-out.
QPointF safeTopLeft(const SkyfrayEngine& game) {
    const QRectF safe = QDeviceInfo(*const_cast<SkyfrayEngine&>(game).context()).safeArea(game.screenSize());
    return QPointF(safe.x, safe.y);
}

}  // namespace

// The half opacity applies to the map alone, so it must be set back before the gauges. drawMap
// also leaves the painter without clipping, so the parts after it are drawn unclipped.
void HeadsUpDisplay::draw(QPainter& painter) {
    m_condition.drawEdge(painter);
    drawLevel(painter);
    painter.setOpacity(0.5f);
    drawMap(painter);
    painter.setOpacity(1);
    drawFuel(painter);
    drawStars(painter);
    drawHealth(painter);
}

// The star slots stay null until startMission, which is why tickStars and drawStars test them.
HeadsUpDisplay::HeadsUpDisplay(FlightView& view) : m_view(view), m_game(view.world()), m_condition(view) {}

void HeadsUpDisplay::startMission() {
    m_mapPixmap.reset();
    m_condition.startMission();
    // Each star starts from the status the view reports now, so the view must already know the new
    // mission.
    for (int i = 0; i < 3; ++i) m_starStatuses[i] = std::make_unique<StarStatus>(m_view.starStatus(i));
}

void HeadsUpDisplay::tickStars(int ticks) {
    for (auto& star : m_starStatuses) {
        if (star) star->onTick(ticks);
    }
    m_condition.onTick(ticks);
}

void HeadsUpDisplay::drawStatusLine(QPainter& painter, int drawnObjs) {
    if (!m_view.fonts().tinyText) return;
    const platform::DrawingLayer* drawing = painter.drawingLayer();
    // The call count is read before this text is drawn, so the line's own drawing is not in it.
    const std::string line = std::to_string(m_game.objs().size()) + " objs, " + std::to_string(drawnObjs) + " drawn, " +
                             std::to_string(drawing ? drawing->drawCallCount() : 0) + " calls";
    painter.save();
    painter.clearClipping();
    m_view.fonts().tinyText->draw(painter, TEXT_COLOR, 4 * m_game.worldScale(),
                                  static_cast<float>(m_game.screenSize().height) - 4 * m_game.worldScale(), line,
                                  QPainter::QAlign::Left);
    painter.restore();
}

// Without a numbers font there is no level number, but drawHealth still keeps room for one.
void HeadsUpDisplay::drawLevel(QPainter& painter) {
    if (!m_view.fonts().numbers) return;
    const float u = m_game.worldScale() * m_game.uiScale();
    const QPointF corner = safeTopLeft(m_game);
    m_view.fonts().numbers->draw(painter, TEXT_COLOR, corner.x + roundedMargin(m_game, 16, 10) * u,
                                 corner.y + 10 * u + m_view.fonts().numbers->size, m_game.mission().levelName,
                                 QPainter::QAlign::Left);
}

void HeadsUpDisplay::drawHealth(QPainter& painter) {
    const float u = m_game.worldScale() * m_game.uiScale();
    const QPointF corner = safeTopLeft(m_game);
    // Under the level number, which stands numbersFont->size below its margin.
    const float below = m_view.fonts().numbers ? m_view.fonts().numbers->size : 20 * u;
    // The level number's y has 10 * u where this has 14 * u, so health starts 4 * u below it.
    m_condition.drawHealth(painter, corner.x + roundedMargin(m_game, 16, 10) * u, corner.y + 14 * u + below);
}

void HeadsUpDisplay::drawMap(QPainter& painter) {
    const float wW = m_game.worldWidth();
    // The map shows 50 world units as one pixel: a world 20000 wide gives a map 400 wide. Its
    // height covers three sky heights at the same scale.
    const int mapW = static_cast<int>(wW * 0.02f);
    const int mapH = static_cast<int>(static_cast<float>(m_game.sky()->size().height) * 3 * 0.02f);
    const int mapX = static_cast<int>((m_game.screenWidth() - wW * 0.02f) * 0.5f);
    // A world too small for one map pixel has no map, and no bitmap of zero size is asked for.
    if (mapW <= 0 || mapH <= 0) return;
    const bool accomplished = m_game.objectives().isAccomplished();
    // Swings between 0.8 and 1.2. The target dots follow it until the objectives are accomplished,
    // then stay at their plain size.
    const float pulse =
        1 + 0.2f * std::sin(static_cast<float>(m_view.tickCount()) * 5 / static_cast<float>(m_game.fps()));
    painter.clearClipping();
    // Built once per mission: the terrain does not change while it plays.
    if (!m_mapPixmap && painter.drawingLayer()) buildMapPixmap(mapW, mapH, accomplished ? pulse : 1);
    if (m_mapPixmap) painter.drawPixmap(static_cast<float>(mapX), 0, m_mapPixmap);
    drawMapDots(painter, mapX, mapH, accomplished ? 1 : pulse);
    painter.clearClipping();
    drawMapFrame(painter, static_cast<float>(mapX), static_cast<float>(mapW), static_cast<float>(mapH));
}

void HeadsUpDisplay::buildMapPixmap(int mapW, int mapH, float baseScale) {
    const InterfaceImages& images = m_view.images();
    // A very long mission's map would be wider than any texture can be: it
    // is drawn narrower and stretched back to its width on screen.
    const int textureW = std::min(mapW, MAP_TEXTURE_WIDTH);
    auto pixmap = std::make_shared<QBitmap>(textureW, mapH);
    QPainter map(pixmap.get());
    QMatrix narrower;
    // Lets the drawing below keep to mapW coordinates whatever the texture's width: with mapW 4096
    // the texture is 2048 wide, the scale 0.5, and x 1000 lands on column 500.
    narrower.scale(static_cast<float>(textureW) / static_cast<float>(mapW), 1);
    map.setMatrix(narrower);
    const float h = static_cast<float>(mapH);
    if (images.m_mapBg) map.drawPixmap(QRectF(0, 0, static_cast<float>(mapW), h), images.m_mapBg);
    float left = 0;
    GroundBlockStrip& blocks = *m_game.groundBlocks();
    for (int i = 0; i < blocks.pixmapCount(); ++i) {
        const auto* block = static_cast<const GroundBlock*>(blocks.pixmapAt(i));
        // Cut to whole pixels, so the ground's top edge falls on a pixel row: a block with y 1020
        // gives 20.4 and is drawn 20 high.
        const float lift = static_cast<float>(static_cast<int>(block->y() * 0.02f));
        const float width = static_cast<float>(block->width()) * 0.02f;
        // One pixel wider than the block, so that neighbours overlap and fractional edges leave no
        // gap. left still advances by the exact width, so the extra pixel does not add up along
        // the map.
        if (images.m_mapGroundPixmap) map.drawPixmap(QRectF(left, h - lift, width + 1, lift), images.m_mapGroundPixmap);
        left += width;
    }
    const auto& bases = m_game.terrain().bases();
    if (!bases.empty() && images.m_mapBasePixmap) {
        // The first base alone is drawn. Its y is used as a length along the ground, so the middle
        // is x + y / 2: x 1000 and y 400 give 1200, which is 24 on the map.
        const QPointF base = bases[0];
        const float mw = static_cast<float>(images.m_mapBasePixmap->width()) * baseScale;
        const float mh = static_cast<float>(images.m_mapBasePixmap->height()) * baseScale;
        map.drawPixmap(QRectF((base.x + base.y * 0.5f) * 0.02f - mw * 0.5f, h - mh, mw, mh), images.m_mapBasePixmap);
    }
    map.render();
    m_mapPixmap = textureW == mapW ? pixmap : pixmap->scaled(mapW, mapH);
}

void HeadsUpDisplay::drawMapDots(QPainter& painter, int mapX, int mapH, float dotScale) {
    const float wW = m_game.worldWidth();
    // World y is negative above the ground, so adding mapH measures up from the map's bottom edge:
    // with mapH 48, y -1020 gives 27.6 and the dot stands at 27.
    auto placeOf = [&](Obj* obj, int index) {
        const PointF3 q = obj->pos();
        return MapDot{index, ViewGeometry::mapX(q.x, wW, mapX),
                      static_cast<int>(q.y * 0.02f + static_cast<float>(mapH))};
    };
    // The target sets have no order of their own (they hash pointers), so the
    // dots are drawn kind by kind and then by place: the same picture and the
    // same draw calls on every run, and each kind's dots in one batch.
    m_mapDots.clear();
    const MissionObjectives& objectives = m_game.objectives();
    for (int set = 0; set < 2; ++set) {
        const auto& objs = set == 0 ? objectives.m_destroyObjs : objectives.m_protectObjs;
        if (!objs) continue;
        for (Obj* obj : *objs) {
            if (!isTargetShowable(obj)) continue;
            const bool optional = objectives.getTargetOptionalGroup(obj) >= 0;
            // The index picks the dot's image and its place in the drawing order: 1 to destroy, 2
            // optional to destroy, 4 optional to protect, 5 to protect. 0 is kept for the player.
            m_mapDots.push_back(placeOf(obj, set == 0 ? (optional ? 2 : 1) : (optional ? 4 : 5)));
        }
    }
    std::sort(m_mapDots.begin(), m_mapDots.end(), [](const MapDot& a, const MapDot& b) {
        return std::tie(a.index, a.x, a.y) < std::tie(b.index, b.x, b.y);
    });
    for (const MapDot& dot : m_mapDots) drawMapDot(painter, dot.x, dot.y, dot.index, dotScale);
    // Drawn after the sort and the targets, so the player's dot lies on top, and at a steady size.
    const MapDot player = placeOf(m_game.playerPlane(), 0);
    drawMapDot(painter, player.x, player.y, 0, 1);
}

// The borders lie outside the map's box, to its left, right and below. There is none above, since
// the map touches the top of the screen.
void HeadsUpDisplay::drawMapFrame(QPainter& painter, float x, float w, float h) {
    const auto& frame = m_view.images().m_mapBorders;
    if (!frame) return;
    const float h2 = static_cast<float>(frame->height() / 2), b2 = static_cast<float>(frame->width() / 2);
    // The top row of each half stretches into the sides, the lower half
    // gives the corners and one of its columns the bottom edge.
    painter.drawPixmap(QRectF(x - b2, 0, b2, h), frame, QRectF(0, 0, b2, 1));
    painter.drawPixmap(QRectF(x - b2, h, b2, h2), frame, QRectF(0, h2, b2, h2));
    painter.drawPixmap(QRectF(x, h, w, h2), frame, QRectF(b2, h2, 1, h2));
    painter.drawPixmap(QRectF(x + w, h, b2, h2), frame, QRectF(b2, h2, b2, h2));
    painter.drawPixmap(QRectF(x + w, 0, b2, h), frame, QRectF(b2, 0, b2, 1));
}

// Centres the dot on (x, y). The index is not checked here, so it must be from 0 to 5, the slots
// of the dot images.
void HeadsUpDisplay::drawMapDot(QPainter& painter, int x, int y, int index, float dotScale) {
    const std::shared_ptr<QBitmap>& dot = m_view.images().m_mapDots[static_cast<size_t>(index)];
    if (!dot) return;
    const float w = static_cast<float>(dot->width()) * dotScale, h = static_cast<float>(dot->height()) * dotScale;
    painter.drawPixmap(QRectF(static_cast<float>(x) - w * 0.5f, static_cast<float>(y) - h * 0.5f, w, h), dot);
}

// A part whose direct parent is itself a target or the player's plane gets no mark of its own.
// Parents further up are not looked at.
bool HeadsUpDisplay::isTargetShowable(Obj* obj) const {
    Obj* parent = obj->parent();
    if (parent && (m_game.objectives().isDestroyTarget(parent) || m_game.objectives().isProtectTarget(parent) ||
                   parent == m_game.playerPlane())) {
        return false;
    }
    // Fading objects get no circle and no dot.
    return !(obj->alpha() < 1);
}

void HeadsUpDisplay::drawCircle(QPainter& painter, Obj* obj, float x, float y, const std::shared_ptr<QBitmap>& circle,
                                bool optional) {
    if (!isTargetShowable(obj) || !circle) return;
    const float opacity = painter.opacity();
    painter.setOpacity(optional ? 0.8f : 1);
    // With a world scale of 2 and a model 100 wide the base is 80 + 80 = 160, and the pulse takes
    // it from 144 to 176. The sine advances 0.05 a tick, so a pulse lasts about 126 ticks.
    const float size = (40 * m_game.worldScale() + static_cast<float>(obj->model()->width()) * 0.8f) *
                       (1 + 0.1f * std::sin(static_cast<float>(m_view.tickCount()) * 3 / 60));
    painter.drawPixmap(QRectF(x - size * 0.5f, y - size * 0.5f, size, size), circle);
    painter.setOpacity(opacity);
}

float HeadsUpDisplay::getRefuelScale() const { return ViewGeometry::refuelScale(m_game.reloading()); }

void HeadsUpDisplay::drawFuel(QPainter& painter) {
    // The fuel capacity comes from the machine model, so a plane with another kind of model has no
    // gauge.
    const auto* model = dynamic_cast<const MachineModel*>(m_game.playerPlane()->model());
    const std::shared_ptr<QBitmap>& gauge = m_view.images().m_fuelMeter[0];
    const std::shared_ptr<QBitmap>& needle = m_view.images().m_fuelMeter[1];
    if (!model || !gauge || !needle) return;
    const float k = getRefuelScale();
    // Across the free part of the screen, clear of the menu button.
    const QRectF safe = QDeviceInfo(*m_game.context()).safeArea(m_game.screenSize());
    const float c = safe.x + safe.w * 0.85f;
    const float top = safe.y + 10 * m_game.worldScale() * m_game.uiScale();
    const float px = c, py = top + static_cast<float>(gauge->height());
    painter.save();
    m_fuelMeterMatrix.reset();
    // Moves the gauge's bottom centre to the origin, scales there and moves it back, so the gauge
    // grows from its foot and does not drift across the screen.
    m_fuelMeterMatrix.translate(-px, -py);
    m_fuelMeterMatrix.scale(k, k);
    m_fuelMeterMatrix.translate(px, py);
    painter.setMatrix(m_fuelMeterMatrix);
    painter.drawPixmap(c - static_cast<float>(gauge->width() / 2), top, gauge);
    painter.restore();

    // From -55 degrees when empty to +55 when full, about the gauge's bottom centre.
    painter.save();
    m_fuelMeterMatrix.reset();
    m_fuelMeterMatrix.translate(-px, -py);
    m_fuelMeterMatrix.scale(k, k);
    m_fuelMeterMatrix.rotate(ViewGeometry::needleAngle(m_game.playerPlane()->fuel, static_cast<float>(model->fuel)));
    m_fuelMeterMatrix.translate(px, py);
    painter.setMatrix(m_fuelMeterMatrix);
    painter.drawPixmap(c - static_cast<float>(needle->width() / 2), top, needle);
    painter.restore();
    // Placed from the gauge's left edge, after the restore, so the refuel scale does not apply to
    // it.
    m_condition.drawFuelWarning(painter, c - static_cast<float>(gauge->width() / 2),
                                top + static_cast<float>(gauge->height()) * 0.6f);
}

void HeadsUpDisplay::drawStars(QPainter& painter) {
    const float u = m_game.worldScale() * m_game.uiScale();
    const QPointF corner = safeTopLeft(m_game);
    float x = corner.x + roundedMargin(m_game, 66, 60) * u;
    // One star for each sub-brief, up to the three slots there are.
    const size_t stars = std::min<size_t>(m_game.mission().subBriefs.size(), 3);
    for (size_t i = 0; i < stars; ++i) {
        if (!m_starStatuses[i]) continue;
        // Outside play the stars keep the last status they were given.
        if (m_game.mode() == SkyfrayEngine::Mode::Play)
            m_starStatuses[i]->setStatus(m_game, m_view.starStatus(static_cast<int>(i)));
        // draw returns the x for the next star, so a skipped slot leaves no gap.
        x = m_starStatuses[i]->draw(painter, x, corner.y + 24 * u, 20 * u, static_cast<int>(i),
                                    m_view.images().starImages);
    }
}
