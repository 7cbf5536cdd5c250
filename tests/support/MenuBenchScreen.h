#pragma once

// A menu screen of 60 items in 4 nested menus (the screen's compound menu, a
// panel, a grid of five cards, the cards), as busy as a game screen gets:
// buttons with text, images and text items, one button held down, the cards
// swinging without end and the panel faded. Shared by the benchmark and the
// allocation check; the context must have a host and a drawing layer.
#include <memory>
#include <string>
#include <vector>

#include "framework/core/QContext.h"
#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QBitmapFont.h"
#include "framework/menus/QBitmapMenuItem.h"
#include "framework/menus/QButtonMenuItem.h"
#include "framework/menus/QFadeTransform.h"
#include "framework/menus/QGridMenu.h"
#include "framework/menus/QInterpolator.h"
#include "framework/menus/QMatrixTransform.h"
#include "framework/menus/QMenus.h"
#include "framework/menus/QStackMenu.h"
#include "framework/menus/QTextMenuItem.h"

class MenuBenchScreen {
public:
    static constexpr int CARDS = 5;
    static constexpr int ITEMS_PER_CARD = 12;

    MenuBenchScreen() : font(makeFont()), menus(QContext::instance()) {
        menus.setPress(20, std::make_shared<QInterpolator::AnticipateOvershoot>(5.0f, 5.0f));
        auto screen = std::make_shared<Screen>(*this);
        menus.selectMenu(screen);
        for (int i = 0; i < 60; ++i) menus.onTick(1.0f / 60);  // in and at rest
        const QRect r = held->rect();
        menus.onTouch(0, QTouchType::Down, static_cast<float>(heldAt.x + r.w / 2),
                      static_cast<float>(heldAt.y + r.h / 2));
    }

    // One frame: a tick and a draw.
    void frame(QPainter& painter) {
        menus.onTick(1.0f / 60);
        menus.draw(painter);
    }

    int itemCount() const { return static_cast<int>(items.size()); }

    std::unique_ptr<QBitmapFont> font;
    QMenus menus;
    std::vector<std::shared_ptr<QMenuItem>> items;
    std::shared_ptr<QMenuItem> held;
    QPoint heldAt;

private:
    // Glyphs 12 x 20 for the letters, the digits and a few signs, on a blank image.
    static std::unique_ptr<QBitmapFont> makeFont() {
        auto chars = std::make_shared<QBitmapFont::CharMap>();
        const std::string set = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,!-";
        for (size_t i = 0; i < set.size(); ++i) {
            const float x = static_cast<float>((i % 16) * 14), y = static_cast<float>((i / 16) * 22);
            chars->emplace(set[i], QCBitmapFontChar(set[i], QRectF(x, y, 12, 20), std::vector<int>(20, 1),
                                                    std::vector<int>(20, 2)));
        }
        return std::make_unique<QBitmapFont>(std::make_shared<QBitmap>(256, 128), chars, 20, 0.8f, 1);
    }

    struct Screen : QMenuMsg {
        explicit Screen(MenuBenchScreen& b) : bench(b) {}
        void onSelected(QMenus& m) override { bench.build(m); }
        MenuBenchScreen& bench;
    };

    void build(QMenus& m) {
        QContext& context = QContext::instance();
        m.transform(std::make_shared<QFadeTransform>(), std::make_shared<QFadeTransform>(), 0.3f);
        auto target = std::make_shared<QMenuMsg>();
        auto button = std::make_shared<QBitmap>(48, 48);
        auto image = std::make_shared<QBitmap>(40, 30);

        auto panel = std::make_shared<QStackMenu>(context);
        panel->setBackground(std::make_shared<QBitmap>(64, 64), context.size());
        auto grid = std::make_shared<QGridMenu>(context, 8);
        panel->append(grid);
        auto swing = std::make_shared<QMatrixTransform>();
        swing->setRotate(3);
        for (int c = 0; c < CARDS; ++c) {
            auto card = std::make_shared<QStackMenu>(context);
            card->setBackground(std::make_shared<QBitmap>(32, 32), QSize(220, 200));
            for (int i = 0; i < ITEMS_PER_CARD; ++i) {
                std::shared_ptr<QMenuItem> item;
                const std::string label = "Mission " + std::to_string(c * ITEMS_PER_CARD + i + 1);
                switch (i % 3) {
                    case 0:
                        item = std::make_shared<QButtonMenuItem>(target, button, label, font.get(), Color::white());
                        break;
                    case 1:
                        item = std::make_shared<QBitmapMenuItem>(target, image);
                        break;
                    default:
                        item = std::make_shared<QTextMenuItem>(target, label + "\nthree stars", font.get(),
                                                               Color(1, 1, 0.8f, 1));
                        break;
                }
                item->position = QPoint(10 + (i % 3) * 70, 10 + (i / 3) * 45);
                card->append(item);
                items.push_back(item);
            }
            // An endless slow swing, as the game's hints and markers do.
            card->setTransform(swing, 50000, std::make_shared<QInterpolator::SineWave>(10000.0f));
            grid->append(card, c < 3 ? 0 : 1);
        }
        m.append(panel);
        held = items[0];
        // The first card's place on screen: the panel and the grid sit at the origin.
        const QPoint card = grid->itemAt(0)->position;
        heldAt = QPoint(card.x + held->position.x, card.y + held->position.y);
    }
};
