/*
 * Draws the models, ground tiles and skies on contact sheets and hands each finished sheet to a
 * callback. render loads the content, has the cells of each kind built, and drawKind places them
 * with layout before it paints sheet by sheet. Placing and painting both take a cell's size from
 * cellSize, so the two must keep to the same spacing. The label font and the white bitmap exist
 * only while render is running, and the cell builders need the image loader that it installs.
 */
#include "game/tools/ContentGallery.h"

#include <algorithm>

#include "framework/data/QFile.h"
#include "framework/data/QXmlObject.h"
#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QBitmapFont.h"
#include "framework/graphics/QPainter.h"
#include "framework/graphics/QTexture.h"
#include "game/tools/CheckedGame.h"
#include "game/tools/DecodedImages.h"

namespace {

const Color SHEET_BACKGROUND(0.42f, 0.47f, 0.52f, 1);
const Color CELL_BACKGROUND(0.55f, 0.62f, 0.68f, 1);
const Color LABEL_COLOR(1, 1, 1, 1);
// Skies are wide: they are shown at this width.
constexpr float SKY_WIDTH = 1200;

// The font's character set has no "_": ids show it as a space.
std::string labelText(std::string text) {
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

}  // namespace

int renderContentGallery(const std::function<void(const GallerySheet&)>& sheet) {
    return ContentGallery(sheet).render();
}

// The font must be in place before the first drawKind, since cellSize measures the labels with it.
// Font and white bitmap are released inside the block, and the loader is uninstalled before the
// local it points to goes away.
int ContentGallery::render() {
    DecodedImages images;
    ObjImageLoader::install(&images);
    {
        CheckedGame game;
        game.loadContent();
        const Skyfray::FontLayout layout = Skyfray::fontLayouts(1)[0];
        const uint8_t white[4] = {255, 255, 255, 255};
        // A single white pixel: drawCell stretches it over the whole cell and colours it to get a
        // plain background.
        m_white = std::make_shared<QBitmap>(std::make_shared<QTexture>(1, 1, white, false, QBitmap::WrapMode::Clamp));
        m_font = QBitmapFont::create(QBitmap::load(layout.image, QBitmap::WrapMode::Clamp), layout.rows, layout.chars,
                                     0.5f, layout.baseline);
        drawKind("models, intact above destroyed", modelCells(game));
        drawKind("ground tiles", tileCells(game));
        drawKind("skies", skyCells());
        m_font.reset();
        m_white.reset();
    }
    ObjImageLoader::install(nullptr);
    return m_sheets;
}

// Cells come in the order of the sorted ids. A model that fails to load is left out without a
// word, as finding problems is the work of the content check.
std::vector<ContentGallery::Cell> ContentGallery::modelCells(Skyfray& game) {
    ModelCatalog& catalog = game.models();
    std::vector<std::string> ids;
    for (const auto& entry : catalog.m_objModels) ids.push_back(entry.first);
    std::sort(ids.begin(), ids.end());
    std::vector<Cell> cells;
    for (const std::string& id : ids) {
        Model* model = catalog.m_objModels.at(id).get();
        if (!model->load(game, game.tint())) continue;
        Cell cell{labelText(id), {{}, {}}};
        // The two rows are filled independently: an index without a destroyed image adds nothing
        // to the lower row, so the images there need not stand below their intact ones.
        for (int i = 0; i < model->imageCount(); ++i) {
            if (const ObjImage* image = model->getImage(i, false)) cell.rows[0].push_back(*image);
            if (const ObjImage* destroyed = model->getImage(i, true)) cell.rows[1].push_back(*destroyed);
        }
        // An empty second row would still add its 8 pixels of spacing to the cell's height.
        if (cell.rows[1].empty()) cell.rows.pop_back();
        cells.push_back(std::move(cell));
    }
    return cells;
}

std::vector<ContentGallery::Cell> ContentGallery::tileCells(Skyfray& game) {
    std::vector<Cell> cells;
    for (const auto& [name, tile] : game.groundCatalogue().groundPixmaps()) {
        ObjImage image = ObjImageLoader::current().load(MissionLoader::getScenePath() + name, game.imageScale());
        if (!image) continue;
        cells.push_back(Cell{labelText(Sky::withoutExtension(name)), {{image}}});
    }
    return cells;
}

std::vector<ContentGallery::Cell> ContentGallery::skyCells() {
    std::vector<Cell> cells;
    const std::shared_ptr<const QXmlObject> root = Sky::readFile();
    if (!root) return cells;
    for (const QXmlObject& sky : root->objects) {
        const QXmlAttribute* name = sky.attribute("name");
        if (sky.name != "sky" || !name) continue;
        ObjImage image = ObjImageLoader::current().load(MissionLoader::getScenePath() + "sky/" + name->value, 1);
        // The width is tested because the next line divides by it.
        if (!image || image.width <= 0) continue;
        // The height must be worked out before the width is overwritten: 2048 x 512 becomes 1200 x
        // 300.
        image.height = int(float(image.height) * SKY_WIDTH / float(image.width));
        image.width = int(SKY_WIDTH);
        cells.push_back(Cell{labelText(name->value), {{image}}});
    }
    return cells;
}

// The width is that of the widest row and the height is the sum of the rows, each as high as its
// tallest image, plus the space for the label.
QSizeF ContentGallery::cellSize(const Cell& cell) const {
    float w = 0, h = 0;
    for (const auto& row : cell.rows) {
        float rowW = 0, rowH = 0;
        for (const ObjImage& image : row) {
            // Half a gap goes between images but not before the first: widths of 100 and 60 make
            // 100 + 8 + 60 = 168.
            rowW += float(image.width) + (rowW > 0 ? GAP / 2 : 0);
            rowH = std::max(rowH, float(image.height));
        }
        w = std::max(w, rowW);
        h += rowH + GAP / 2;
    }
    // Room for the label however small the images.
    const float label = m_font ? m_font->getWidth(cell.label) + 8 : 180.0f;
    // The width is capped at 2560 - 32 = 2528, so the box of even a very wide row keeps a gap on
    // both sides of the sheet.
    return QSizeF(std::min(std::max(w, label), float(SHEET_WIDTH - 2 * GAP)), h + LABEL_HEIGHT);
}

// The results run parallel to the cells, so cells must be passed to drawKind's painting in the
// same order. No cells give no sheet heights, and then nothing is drawn.
ContentGallery::Layout ContentGallery::layout(const std::vector<Cell>& cells) const {
    Layout result;
    int sheet = 0;
    float x = GAP, y = GAP, shelf = 0;
    for (const Cell& cell : cells) {
        const QSizeF size = cellSize(cell);
        // The test for x > GAP keeps the first cell of a shelf where it is, however wide. Two
        // skies of 1200 fit side by side, at 16 and 1232; a third would start at 2448 and goes to
        // the next shelf.
        if (x > GAP && x + size.width + GAP > SHEET_WIDTH) {
            x = GAP;
            y += shelf + GAP;
            shelf = 0;
        }
        if (y > GAP && y + size.height + GAP > MAX_SHEET_HEIGHT) {
            result.sheetHeights.push_back(int(y));
            ++sheet;
            x = y = GAP;
            shelf = 0;
        }
        result.sheetOf.push_back(sheet);
        result.at.emplace_back(x, y);
        x += size.width + GAP;
        shelf = std::max(shelf, size.height);
    }
    if (!cells.empty()) result.sheetHeights.push_back(std::min(int(y + shelf + GAP), MAX_SHEET_HEIGHT));
    return result;
}

void ContentGallery::drawKind(const std::string& title, const std::vector<Cell>& cells) {
    const Layout placed = layout(cells);
    for (size_t s = 0; s < placed.sheetHeights.size(); ++s) {
        const int height = placed.sheetHeights[s];
        QBitmap target(SHEET_WIDTH, height);
        {
            QPainter painter(&target);
            painter.clear(SHEET_BACKGROUND.r, SHEET_BACKGROUND.g, SHEET_BACKGROUND.b, 1);
            for (size_t i = 0; i < cells.size(); ++i)
                if (placed.sheetOf[i] == int(s)) drawCell(painter, cells[i], placed.at[i]);
            // The drawing has to be carried out before the pixels are read back from the target
            // below.
            painter.render();
        }
        GallerySheet sheet;
        // The number is added only when the kind fills more than one sheet.
        sheet.title = title + (placed.sheetHeights.size() > 1 ? " (" + std::to_string(s + 1) + ")" : "");
        sheet.width = SHEET_WIDTH;
        sheet.height = height;
        sheet.bottomUpPixels = target.texture()->pixels();
        m_out(sheet);
        ++m_sheets;
    }
}

// The background is drawn between save and restore so that its colour does not tint the images
// that follow.
void ContentGallery::drawCell(QPainter& painter, const Cell& cell, QPointF at) {
    const QSizeF size = cellSize(cell);
    painter.save();
    painter.setColor(CELL_BACKGROUND);
    painter.drawPixmap(QRectF(at.x, at.y, size.width, size.height), m_white);
    painter.restore();
    float y = at.y;
    for (const auto& row : cell.rows) {
        float x = at.x, rowH = 0;
        for (const ObjImage& image : row) {
            if (image.bitmap) painter.drawPixmap(QRectF(x, y, float(image.width), float(image.height)), image.bitmap);
            // These steps repeat the spacing used in cellSize; changing one without the other
            // would push images or label out of the box. An image without a bitmap still takes up
            // its place.
            x += float(image.width) + GAP / 2;
            rowH = std::max(rowH, float(image.height));
        }
        y += rowH + GAP / 2;
    }
    if (m_font)
        m_font->draw(painter, LABEL_COLOR, at.x + 4, y + LABEL_HEIGHT * 0.75f, cell.label, QPainter::QAlign::Left);
}
