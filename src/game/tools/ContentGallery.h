#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/geometry/QRectF.h"
#include "game/models/ObjImage.h"
#include "game/tools/ContentTools.h"

class QBitmap;
class QBitmapFont;
class QPainter;
class Skyfray;

// Contact sheets of the content: one kind after the other (models, tiles,
// skies), each kind on as many sheets as it needs. A cell holds a row of
// images and, below them, the label naming them.
class ContentGallery {
public:
    static constexpr int SHEET_WIDTH = 2560;
    static constexpr int MAX_SHEET_HEIGHT = 4096;
    static constexpr int GAP = 16;
    static constexpr int LABEL_HEIGHT = 30;

    struct Cell {
        std::string label;
        // Drawn side by side; rows below each other.
        std::vector<std::vector<ObjImage>> rows;
    };

    explicit ContentGallery(std::function<void(const GallerySheet&)> out) : m_out(std::move(out)) {}

    int render();

    static std::vector<Cell> modelCells(Skyfray& game);
    static std::vector<Cell> tileCells(Skyfray& game);
    static std::vector<Cell> skyCells();

    // Where each cell goes: cells flow left to right in shelves, a new sheet
    // starts when a shelf would not fit. sheetOf[i] and at[i] for cell i.
    struct Layout {
        std::vector<int> sheetOf;
        std::vector<QPointF> at;
        std::vector<int> sheetHeights;
    };
    QSizeF cellSize(const Cell& cell) const;
    Layout layout(const std::vector<Cell>& cells) const;

private:
    void drawKind(const std::string& title, const std::vector<Cell>& cells);
    void drawCell(QPainter& painter, const Cell& cell, QPointF at);

    std::function<void(const GallerySheet&)> m_out;
    std::unique_ptr<QBitmapFont> m_font;
    std::shared_ptr<QBitmap> m_white;
    int m_sheets = 0;
};
