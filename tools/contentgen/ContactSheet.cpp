/*
 * Draws many images into one PNG so they can be compared side by side. writeContactSheet picks the
 * matching names, works out the rows needed, then fills the cells from left to right and top to
 * bottom through one shared Cairo context. Within a cell the checkerboard goes first, then the
 * picture, then the label, as later paint covers earlier paint.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Canvas.h"
#include "Image.h"
#include "PackedImages.h"

namespace fs = std::filesystem;

namespace {

constexpr int LABEL_H = 16;

void paintChecker(cairo_t* cr, int x, int y, int cellW, int pictureH) {
    for (int cy = 0; cy < pictureH; cy += 10) {
        for (int cx = 0; cx < cellW; cx += 10) {
            setColor(cr, ((cx + cy) / 10) % 2 ? 0xc8ccd0 : 0xe4e6e8);
            cairo_rectangle(cr, x + cx, y + cy, 10, 10);
            cairo_fill(cr);
        }
    }
}

}  // namespace

bool writeContactSheet(const fs::path& out, const fs::path& dir, const std::string& prefix, SheetGrid grid) {
    const int cellW = grid.cellWidth, cellH = grid.cellHeight, columns = grid.columns;
    std::vector<std::string> files;
    for (const std::string& name : contentImageNames(dir))
        if (name.rfind(prefix, 0) == 0) files.push_back(name);
    // With cells of at least 40 by 40 the picture area less its margin is at least 32 by 16, so
    // the scale below stays positive. A column count below 1 has to stop here, before the division
    // by it.
    if (files.empty() || cellW < 40 || cellH < LABEL_H + 24 || columns < 1) return false;
    // Rounds up, so a part-filled last row gets its space: 17 files in 8 columns give (17 + 7) / 8
    // = 3 rows.
    int rows = int((files.size() + columns - 1) / columns);
    Canvas sheet(columns * cellW, rows * cellH);
    cairo_t* cr = sheet.cr();
    setColor(cr, 0xffffff);
    cairo_paint(cr);
    for (size_t i = 0; i < files.size(); ++i) {
        int x = int(i % columns) * cellW, y = int(i / columns) * cellH;
        paintChecker(cr, x, y, cellW, cellH - LABEL_H);
        Image img = readContentImage(dir, files[i]);
        if (!img.empty()) {
            // The tighter side decides, and small images grow to twice their size at most. In a
            // 240 by 150 cell a 464 by 100 image gets min(2, 0.5, 1.26) = 0.5.
            double k = std::min({2.0, double(cellW - 8) / img.width, double(cellH - LABEL_H - 8) / img.height});
            cairo_surface_t* s = surfaceOf(img);
            cairo_save(cr);
            cairo_translate(cr, x + (cellW - img.width * k) / 2, y + (cellH - LABEL_H - img.height * k) / 2);
            cairo_scale(cr, k, k);
            cairo_set_source_surface(cr, s, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(s);
        }
        std::string label = files[i] + " " + std::to_string(img.width) + "x" + std::to_string(img.height);
        setColor(cr, 0x1e2328);
        cairo_set_font_size(cr, 10);
        cairo_move_to(cr, x + 3, y + cellH - 4);
        cairo_show_text(cr, label.c_str());
    }
    return writePng(sheet.image(), out.string());
}
