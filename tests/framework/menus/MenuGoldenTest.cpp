// A test screen of nested, transformed menus drawn through the real OpenGL
// ES 2 layer and compared with its golden image: a panel with buttons (one
// pressed), a swung card inside it, a half-faded grid, pages with their dots
// and a note over everything. Run with SKYFRAY_UPDATE_GOLDEN=1 to redraw it,
// then look at it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "framework/core/QContext.h"
#include "framework/graphics/QBitmapFont.h"
#include "framework/menus/QBitmapMenuItem.h"
#include "framework/menus/QButtonMenuItem.h"
#include "framework/menus/QFadeTransform.h"
#include "framework/menus/QGridMenu.h"
#include "framework/menus/QInterpolator.h"
#include "framework/menus/QMatrixTransform.h"
#include "framework/menus/QMenuNotes.h"
#include "framework/menus/QMenus.h"
#include "framework/menus/QPageMenu.h"
#include "framework/menus/QStackMenu.h"
#include "framework/menus/QTextMenuItem.h"
#include "support/DrawnBitmap.h"
#include "support/GlPainterContext.h"

namespace {

constexpr int W = 320;
constexpr int H = 180;
constexpr uint32_t OUTLINE = 0xFF28231E;  // #1e2328, packed as ABGR
constexpr uint32_t SLATE = 0xFF8A6A4A;    // #4a6a8a
constexpr uint32_t CREAM = 0xFFC8E1E9;    // #e9e1c8
constexpr uint32_t BRICK = 0xFF2A3AA3;    // #a33a2a
constexpr uint32_t SAND = 0xFF4F89B5;     // #b5894f

// A rounded button face; its top and bottom rows stay empty (regions are drawn one row lower).
std::shared_ptr<QBitmap> buttonImage(uint32_t face) {
    return drawnBitmap(16, 18, [face](int x, int y) -> uint32_t {
        if (y == 0 || y == 17) return 0;
        --y;
        const float cx = std::clamp(x + 0.5f, 6.0f, 10.0f), cy = std::clamp(y + 0.5f, 6.0f, 10.0f);
        const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
        if (d > 6) return 0;
        return d > 4.5f ? OUTLINE : face;
    });
}

std::shared_ptr<QBitmap> box(int w, int h, uint32_t fill) {
    return drawnBitmap(w, h,
                       [=](int x, int y) { return (x == 0 || y == 0 || x == w - 1 || y == h - 1) ? OUTLINE : fill; });
}

// Block letters: each glyph a 4 x 5 shape in a cell 7 high.
std::shared_ptr<QBitmap> fontImage() {
    static const char* const GLYPHS[][5] = {
        {"####", "#..#", "####", "#...", "#..."},  // P
        {"#...", "#...", "#...", "#...", "####"},  // L
        {".##.", "#..#", "####", "#..#", "#..#"},  // A
        {"#..#", "#..#", ".##.", ".##.", ".##."},  // Y
        {"####", "#...", "###.", "#...", "####"},  // E
        {"####", "...#", ".##.", "#...", "####"},  // Z (stands for S)
    };
    return drawnBitmap(6 * 6, 7, [](int x, int y) -> uint32_t {
        const int glyph = x / 6, column = x % 6;
        if (y == 0 || y == 6 || column >= 4) return 0;
        return GLYPHS[glyph][y - 1][column] == '#' ? 0xFFFFFFFFu : 0;
    });
}

class TestScreen : public QMenuMsg {
public:
    TestScreen(QFont* font, std::shared_ptr<QMenuMsg> target) : m_font(font), m_target(std::move(target)) {}

    void onSelected(QMenus& menus) override {
        QContext& context = QContext::instance();
        menus.transform(std::make_shared<QFadeTransform>(), nullptr, 0.3f);

        // A panel of two buttons and a card swung by 12 degrees, two menus deep.
        auto panel = std::make_shared<QStackMenu>(context);
        panel->position = {12, 12};
        panel->setBackground(box(150, 120, SAND), {150, 120});
        play = std::make_shared<QButtonMenuItem>(m_target, buttonImage(SLATE), "PLAY", m_font, Color::white());
        play->position = {10, 10};
        auto help = std::make_shared<QButtonMenuItem>(m_target, buttonImage(BRICK), "YEA\nPAYZ", m_font,
                                                      Color(1, 0.9f, 0.7f, 1));
        help->position = {10, 50};
        panel->append(play);
        panel->append(help);
        auto card = std::make_shared<QStackMenu>(context);
        card->position = {90, 20};
        card->append(std::make_shared<QBitmapMenuItem>(m_target, box(40, 60, CREAM)));
        auto swing = std::make_shared<QMatrixTransform>();
        swing->setRotate(12);
        card->setTransform(swing, 1, std::make_shared<QInterpolator::Linear>());
        panel->append(card);

        // A grid of three tiles in two rows, faded to half.
        auto grid = std::make_shared<QGridMenu>(context, 4);
        grid->setSize({140, 70});
        grid->position = {170, 12};
        grid->append(std::make_shared<QBitmapMenuItem>(m_target, box(30, 24, SLATE)), 0)
            .append(std::make_shared<QBitmapMenuItem>(m_target, box(50, 30, BRICK)), 0)
            .append(std::make_shared<QBitmapMenuItem>(m_target, box(40, 20, CREAM)), 1);
        grid->setTransform(std::make_shared<QFadeTransform>(), 2, std::make_shared<QInterpolator::Linear>());

        // Two pages, the second one showing, dragged a little to the left.
        pages = std::make_shared<QPageMenu>(context, box(8, 8, CREAM), box(8, 8, OUTLINE), 10);
        for (uint32_t colour : {BRICK, SLATE}) {
            auto page = std::make_shared<QStackMenu>(context);
            page->setSize({W, H});
            auto tile = std::make_shared<QTextMenuItem>(m_target, "PLAYEZ", m_font, Color(1, 1, 1, 1));
            tile->position = {200, 100};
            auto back = std::make_shared<QBitmapMenuItem>(nullptr, box(120, 40, colour));
            back->position = {185, 92};
            page->append(back);
            page->append(tile);
            pages->add(page);
        }
        pages->setPage(1);

        menus.append(pages);
        menus.append(grid);
        menus.append(panel);
    }

    QFont* m_font;
    std::shared_ptr<QMenuMsg> m_target;
    std::shared_ptr<QButtonMenuItem> play;
    std::shared_ptr<QPageMenu> pages;
};

class MenuGoldenTest : public GlPainterTest {
protected:
    MenuGoldenTest() : GlPainterTest(W, H) {}
};

TEST_F(MenuGoldenTest, NestedTransformedScreen) {
    auto font = QBitmapFont::create(fontImage(), 1, "PLAYEZ", 2, 0.9f);
    ASSERT_TRUE(font);
    QMenus menus(QContext::instance());
    menus.setPress(20, nullptr);
    auto screen = std::make_shared<TestScreen>(font.get(), std::make_shared<QMenuMsg>());
    menus.selectMenu(screen);
    for (int i = 0; i < 30; ++i) menus.onTick(1.0f / 60);  // in, the card swung, the grid half faded in
    // The play button held down, the pages dragged by 30 pixels.
    const QRect r = screen->play->rect();
    menus.onTouch(0, QTouchType::Down, 12.0f + r.x + 5, 12.0f + r.y + 5);
    for (int i = 0; i < 6; ++i) menus.onTick(1.0f / 60);
    screen->pages->m_dx = -30;

    QMenuNotes notes(font.get(), Color(1, 1, 0.8f, 1));
    notes.showMessage("PLAY", QMenuNotes::SHORT);
    notes.onTick(1.5f);

    menus.draw(*painter);
    notes.draw(*painter);
    EXPECT_FLOAT_EQ(menus.getSelectedItems().getAmount(screen->play.get()), 1);
    EXPECT_EQ(compareWithGolden("menus_nested_transformed", W, H, gl.endFrame()), "");
}

}  // namespace
