// A frame of sprites through the GL drawing layer at 1280x720 on an
// offscreen context: how long the CPU takes to submit it, and how many draw
// calls it becomes. Under llvmpipe the submitting thread also does the
// software GPU's vertex and binning work; BM_BatchSprites measures the
// layer's own share, the same per-sprite work without a GL.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "platform/gl/GlDrawingLayer.h"
#include "platform/gl/MatrixMath.h"
#include "platform/gl/QuadBatch.h"
#include "platform/sdl/GlWindow.h"

namespace {

using platform::Matrix4x4;

constexpr int WIDTH = 1280, HEIGHT = 720;
constexpr int TEXTURES = 20;
constexpr int SPRITES_PER_RUN = 25;  // sprites in a row that share a texture

struct Sprite {
    Matrix4x4 transform;
    platform::TextureHandle texture;
    platform::Colour colour;
};

std::vector<platform::TextureHandle> makeTextures(platform::GlDrawingLayer& layer) {
    std::vector<platform::TextureHandle> textures;
    std::vector<uint8_t> pixels(64 * 64 * 4);
    for (int t = 0; t < TEXTURES; ++t) {
        for (size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = static_cast<uint8_t>(t * 12);
            pixels[i + 1] = static_cast<uint8_t>(i / 64);
            pixels[i + 2] = static_cast<uint8_t>(255 - t * 12);
            pixels[i + 3] = static_cast<uint8_t>((i / 4) % 64 < 8 ? 0 : 255);
        }
        textures.push_back(layer.createTexture(64, 64, pixels.data(), true, platform::WrapMode::Clamp));
    }
    return textures;
}

// Every sprite turned, placed and tinted on its own, as the objects of a
// mission are; the texture changes every SPRITES_PER_RUN sprites.
std::vector<Sprite> makeSprites(int count, const std::vector<platform::TextureHandle>& textures) {
    std::vector<Sprite> sprites;
    for (int i = 0; i < count; ++i) {
        float angle = static_cast<float>(i) * 0.37f, c = std::cos(angle), s = std::sin(angle);
        Sprite sprite;
        sprite.transform.at(0, 0) = c;
        sprite.transform.at(0, 1) = -s;
        sprite.transform.at(1, 0) = s;
        sprite.transform.at(1, 1) = c;
        sprite.transform.at(0, 3) = static_cast<float>((i * 97) % WIDTH);
        sprite.transform.at(1, 3) = static_cast<float>((i * 53) % HEIGHT);
        sprite.texture = textures[static_cast<size_t>(i / SPRITES_PER_RUN) % textures.size()];
        sprite.colour = {1, 1 - (i % 7) * 0.1f, 1, 0.6f + (i % 5) * 0.1f};
        sprites.push_back(sprite);
    }
    return sprites;
}

int textureChanges(const std::vector<Sprite>& sprites) {
    int changes = 0;
    for (size_t i = 0; i < sprites.size(); ++i) changes += i == 0 || sprites[i].texture != sprites[i - 1].texture;
    return changes;
}

void drawFrame(platform::GlDrawingLayer& layer, const std::vector<Sprite>& sprites) {
    layer.beginFrame(WIDTH, HEIGHT);
    layer.loadPixelProjection(0, WIDTH, HEIGHT, 0);
    layer.clear(0.45f, 0.7f, 0.86f, 1, true, true);
    for (const Sprite& sprite : sprites) {
        layer.setModelTransform(sprite.transform);
        layer.drawQuad({-24, -24, 48, 48}, sprite.texture, {0, 0, 1, 1}, platform::Material::Opaque, sprite.colour);
    }
    layer.endFrame();
}

void BM_DrawSprites(benchmark::State& state) {
    std::string error;
    platform::GlWindow window({WIDTH, HEIGHT, false, true}, error);
    if (!window.isOpen()) {
        state.SkipWithError(("no OpenGL ES 2 context: " + error).c_str());
        return;
    }
    platform::GlDrawingLayer layer(WIDTH, HEIGHT);
    std::vector<platform::TextureHandle> textures = makeTextures(layer);
    std::vector<Sprite> sprites = makeSprites(static_cast<int>(state.range(0)), textures);
    drawFrame(layer, sprites);  // shaders compiled, buffers sized
    glFinish();

    using Clock = std::chrono::steady_clock;
    double submitMs = 0, finishMs = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        drawFrame(layer, sprites);
        auto submitted = Clock::now();
        state.PauseTiming();
        glFinish();  // the GPU's (llvmpipe's) share, outside the timed part
        finishMs += std::chrono::duration<double, std::milli>(Clock::now() - submitted).count();
        state.ResumeTiming();
        submitMs += std::chrono::duration<double, std::milli>(submitted - start).count();
    }
    state.counters["drawCalls"] = layer.drawCallCount();
    // What the draw calls may not exceed: the texture changes in the sequence.
    state.counters["textureChanges"] = textureChanges(sprites);
    state.counters["submitMs"] = benchmark::Counter(submitMs, benchmark::Counter::kAvgIterations);
    state.counters["gpuFinishMs"] = benchmark::Counter(finishMs, benchmark::Counter::kAvgIterations);
    for (platform::TextureHandle texture : textures) layer.destroyTexture(texture);
}
BENCHMARK(BM_DrawSprites)->Arg(2000)->Unit(benchmark::kMillisecond);

// What drawQuad does per sprite when its transform changes: the combined
// matrix, four transformed vertices, and a batch split at every texture change.
void BM_BatchSprites(benchmark::State& state) {
    std::vector<platform::TextureHandle> textures;
    for (int t = 1; t <= TEXTURES; ++t) textures.push_back(static_cast<platform::TextureHandle>(t));
    std::vector<Sprite> sprites = makeSprites(static_cast<int>(state.range(0)), textures);
    Matrix4x4 projection = platform::pixelProjection(0, WIDTH, HEIGHT, 0);
    platform::QuadBatch batch;
    size_t vertices = 0;
    for (auto _ : state) {
        for (const Sprite& sprite : sprites) {
            if (!batch.holds(sprite.texture, platform::Material::Opaque)) {
                vertices += batch.vertices().size();
                batch.start(sprite.texture, platform::Material::Opaque);
            }
            batch.addQuad(platform::multiplied(projection, sprite.transform), {-24, -24, 48, 48}, {0, 0, 1, 1},
                          sprite.colour);
        }
        vertices += batch.vertices().size();
        batch.clear();
        benchmark::DoNotOptimize(vertices);
    }
}
BENCHMARK(BM_BatchSprites)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
