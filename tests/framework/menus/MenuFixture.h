#pragma once

// Menus on a 640 x 360 screen with the recording drawing layer, a font whose
// glyphs are all 10 pixels wide, and items that count what happens to them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/QContext.h"
#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QFont.h"
#include "framework/graphics/QTexture.h"
#include "framework/menus/QMenuItem.h"
#include "framework/menus/QMenuMsg.h"
#include "framework/menus/QMenus.h"
#include "support/FakeHost.h"
#include "support/RecordingDrawingLayer.h"

// Every character 10 pixels wide, 20 high; rows are recorded, not drawn.
class FixedFont : public QFont {
public:
    struct Row {
        float x, y;
        std::string text;
        float opacity;
    };
    FixedFont() { size = 20; }
    void drawRow(QPainter& painter, float x, float y, const std::string& text, QPainter::QAlign) override {
        rows.push_back({x, y, text, painter.opacity()});
    }
    float getWidth(const std::string& line) override { return 10.0f * static_cast<float>(line.size()); }

    std::vector<Row> rows;
};

// A message that counts what it hears; onSelected runs a step of its own.
class CountingMsg : public QMenuMsg {
public:
    void onSelected(QMenus& menus) override {
        ++selected;
        if (build) build(menus);
    }
    void onChanged(QMenus& menus) override {
        ++changed;
        if (whenChanged) whenChanged(menus);
    }

    int selected = 0, changed = 0;
    std::function<void(QMenus&)> build, whenChanged;
};

// A touchable box that counts its ticks and touches.
class ProbeItem : public QMenuItem {
public:
    ProbeItem(std::shared_ptr<QMenuMsg> m, QRect r) : QMenuItem(std::move(m)), box(r.size()) { position = {r.x, r.y}; }
    QRect rect() const override { return QRect(position, box); }
    bool onTick(float secs) override {
        ++ticks;
        elapsed += secs;
        return false;
    }
    QMenuItem* onTouch(int, QTouchType type, float, float, QMenuItem*) override {
        touches.push_back(type);
        return nullptr;
    }

    QSize box;
    int ticks = 0;
    float elapsed = 0;
    std::vector<QTouchType> touches;
};

class MenuFixture : public ::testing::Test {
protected:
    static constexpr int SCREEN_W = 640;
    static constexpr int SCREEN_H = 360;

    void SetUp() override {
        host.width = SCREEN_W;
        host.height = SCREEN_H;
        QContext::instance().attach(platform::Platform{&host, &layer, nullptr, nullptr, nullptr});
    }
    void TearDown() override {
        QBitmap::releaseTextures();
        QContext::instance().attach(platform::Platform{});
    }
    QContext& context() { return QContext::instance(); }

    std::shared_ptr<ProbeItem> probe(QRect r, std::shared_ptr<QMenuMsg> m = std::make_shared<CountingMsg>()) {
        return std::make_shared<ProbeItem>(std::move(m), r);
    }
    // Opaque grey: a wholly transparent image would draw nothing at all.
    std::shared_ptr<QBitmap> bitmap(int w, int h) {
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 128);
        for (size_t alpha = 3; alpha < pixels.size(); alpha += 4) pixels[alpha] = 255;
        return std::make_shared<QBitmap>(
            std::make_shared<QTexture>(w, h, pixels.data(), false, platform::WrapMode::Clamp));
    }

    FakeHost host;
    RecordingDrawingLayer layer{SCREEN_W, SCREEN_H};
    FixedFont font;
};
