// The painter, fonts, particles and image decoding. The painter's own cost is
// measured over a drawing layer that only counts; BM_PaintSpritesGl adds the
// real GL layer (software GL when there is no GPU, so read it as an upper bound).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "CountingLayer.h"
#include "framework/core/QContext.h"
#include "framework/graphics/ImageCodec.h"
#include "framework/graphics/QBitmapFont.h"
#include "framework/graphics/QEditableBitmap.h"
#include "framework/graphics/QPainter.h"
#include "framework/graphics/QParticles.h"
#include "platform/gl/GlDrawingLayer.h"
#include "platform/sdl/GlWindow.h"
#include "support/AttachedDrawing.h"

namespace {

// Fills the whole bitmap with a single opaque colour. The width is widened to size_t before the
// multiplication, so the pixel count is not computed in int.
std::shared_ptr<QEditableBitmap> sprite(int w, int h) {
    auto bitmap = std::make_shared<QEditableBitmap>(w, h);
    bitmap->setPixels(std::vector<int32_t>(static_cast<size_t>(w) * h, int32_t(0xFF8A6A4Au)), 0, 0, w, h);
    return bitmap;
}

// What an object's draw does: save, place and turn, tint, one sprite, restore.
void drawSprites(QPainter& painter, const QBitmap& image, int count) {
    for (int i = 0; i < count; ++i) {
        // Saving and restoring around each sprite keeps its matrix and opacity from reaching the
        // next; without the pair, the 0.5 set on every fourth sprite would carry over to the three
        // after it.
        painter.save();
        QMatrix m;
        // The offset is half of the 32 by 16 sprite drawn below.
        m.translate(-16, -8);
        m.rotate(static_cast<float>(i % 360));
        // Positions wrap at 1280 and 720 separately: sprite 1300 is placed at 20, 580 and turned
        // by 220 degrees.
        m.translate(static_cast<float>(i % 1280), static_cast<float>(i % 720));
        painter.setMatrix(m);
        if (i % 4 == 0) painter.setOpacity(0.5f);
        painter.drawPixmap(QRectF(0, 0, 32, 16), &image, QRectF(0, 0, 32, 16));
        painter.restore();
    }
}

void BM_PaintSprites(benchmark::State& state) {
    CountingLayer layer;
    AttachedDrawing context(&layer);
    QPainter painter;
    auto image = sprite(32, 16);
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) drawSprites(painter, *image, count);
    // The layer's running value depends on the transforms and quads it received, so using it here
    // keeps the drawing from being optimised away.
    benchmark::DoNotOptimize(layer.last);
    // Throughput is counted per sprite, not per pass over all of them.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PaintSprites)->Arg(2000);

void BM_PaintSpritesGl(benchmark::State& state) {
    std::string error;
    platform::GlWindow window({320, 180, false, true}, error);
    // A window that could not be opened leaves its reason in the string, and the run ends before
    // any GL object is made.
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    platform::GlDrawingLayer layer(320, 180);
    AttachedDrawing context(&layer);
    QPainter painter;
    auto image = sprite(32, 16);
    const int count = static_cast<int>(state.range(0));
    int width = 0, height = 0;
    window.framebufferSize(width, height);
    for (auto _ : state) {
        layer.beginFrame(width, height);
        painter.initScreenMatrix();
        drawSprites(painter, *image, count);
        layer.endFrame();
        // Reading back even one pixel needs the frame's drawing to be finished, so the time covers
        // rendering as well as submission.
        benchmark::DoNotOptimize(layer.readPixels(0, 0, 1, 1));
    }
    state.counters["drawCalls"] = layer.drawCallCount();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PaintSpritesGl)->Arg(2000)->Unit(benchmark::kMillisecond);

// A font image like the game's: 5 rows of 15 glyphs.
std::shared_ptr<QBitmap> fontImage() {
    // The cells make an image of 360 by 160 pixels.
    const int cellW = 24, cellH = 32, w = 15 * cellW, h = 5 * cellH;
    auto bitmap = std::make_shared<QEditableBitmap>(w, h);
    std::vector<int32_t> pixels(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int cx = x % cellW, cy = y % cellH;
            // Each glyph keeps a 2 pixel margin, and its right edge moves in by 0 to 5 pixels with
            // row plus column, so widths differ. The first cell is solid over columns 2 to 21, the
            // one at row 1, column 4 only over 2 to 16. Every fifth diagonal stays transparent.
            const bool solid = cx >= 2 && cx < cellW - 2 - (y / cellH + x / cellW) % 6 && cy >= 2 && cy < cellH - 2 &&
                               (cx + cy) % 5 != 0;
            if (solid) pixels[static_cast<size_t>(y) * w + x] = int32_t(0xFFFFFFFFu);
        }
    bitmap->setPixels(pixels, 0, 0, w, h);
    return bitmap;
}

// These are 73 characters for the 75 cells of the font image, with '-' listed twice. The space is
// not among them.
const char* const CHARSET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.,/-&!0123456789+-=?'";

void BM_FontCreate(benchmark::State& state) {
    CountingLayer layer;
    AttachedDrawing context(&layer);
    auto image = fontImage();
    // The image is built once, outside the loop, so only the font's creation is timed.
    for (auto _ : state) benchmark::DoNotOptimize(QBitmapFont::create(image, 5, CHARSET, 1, 0.7f));
}
BENCHMARK(BM_FontCreate)->Unit(benchmark::kMicrosecond);

void BM_FontDrawText(benchmark::State& state) {
    CountingLayer layer;
    AttachedDrawing context(&layer);
    QPainter painter;
    auto font = QBitmapFont::create(fontImage(), 5, CHARSET, 0.5f, 0.7f);
    const std::string line = "Destroy the enemy convoy before it reaches the harbour!";
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state)
        for (int i = 0; i < rows; ++i)
            font->draw(painter, Color(1, 1, 1, 1), 640, static_cast<float>(i * 10), line, QPainter::QAlign::Center);
    // Every character of the line counts as an item, its eight spaces included: 55 a row, 5,500
    // for 100 rows.
    state.SetItemsProcessed(state.iterations() * rows * static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_FontDrawText)->Arg(100);

void BM_ParticlesTick(benchmark::State& state) {
    CountingLayer layer;
    AttachedDrawing context(&layer);
    auto star = sprite(16, 16);
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Ticking changes the particles, so each iteration needs a new set, built while the clock
        // is stopped. The set is destroyed at the end of the loop body, after timing has resumed.
        state.PauseTiming();
        QParticles particles(0.1f, 0.98f);
        for (int i = 0; i < count; ++i) {
            QParticle p(star, QPointF(640, 360), QPointF(static_cast<float>(i % 7 - 3), -2), 60 + i % 60);
            // Starting counts are spread from 0 down to -9, so the particles do not all run in
            // step.
            p.ticks = -(i % 10);
            particles.add(p);
        }
        state.ResumeTiming();
        for (int t = 0; t < 60; ++t) particles.onTick(1);
        benchmark::DoNotOptimize(particles.particles.size());
    }
    // An item is one particle for one tick, taken from the starting count: 60,000 an iteration for
    // 1,000 particles.
    state.SetItemsProcessed(state.iterations() * count * 60);
}
BENCHMARK(BM_ParticlesTick)->Arg(1000);

void BM_ImageDecode(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    std::vector<uint8_t> pixels(static_cast<size_t>(side) * side * 4);
    // The shifted term changes every 512 bytes, so the pattern varies along the image instead of
    // only repeating: byte 512 is 3584 ^ 1 = 3585, stored as 1.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i * 7) ^ (i >> 9));
    const std::vector<uint8_t> png = ImageCodec::encodePng(side, side, pixels.data());
    for (auto _ : state) benchmark::DoNotOptimize(ImageCodec::decode(png));
    // The rate refers to decoded pixels, 1,048,576 bytes for a side of 512, not to the size of the
    // PNG.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(pixels.size()));
}
BENCHMARK(BM_ImageDecode)->Arg(512)->Unit(benchmark::kMillisecond);

}  // namespace
