// Once a menu screen is built and on show, ticking and drawing it allocates
// nothing. This program replaces the global allocator to count, so it is
// kept apart from the main test binary.
#include <cstdio>
#include <cstdlib>
#include <new>
#include "alloc/CountingAllocator.h"

#include "framework/graphics/QPainter.h"
#include "support/FakeHost.h"
#include "support/MenuBenchScreen.h"
#include "support/RecordingDrawingLayer.h"

namespace {

// Counts quads and meshes only: recording them would allocate.
class QuietLayer : public RecordingDrawingLayer {
public:
    QuietLayer() : RecordingDrawingLayer(1280, 720) {}
    void drawQuad(const platform::Rect&, platform::TextureHandle, const platform::Rect&, platform::Material,
                  const platform::Colour&) override {
        ++quadCount;
    }
    // A smooth backdrop is drawn as a mesh of its colours.
    void drawMesh(const std::vector<platform::MeshVertex>&, const std::vector<uint16_t>&, const platform::Matrix4x4&,
                  platform::TextureHandle, platform::Material, const platform::Colour&) override {
        ++meshCount;
    }
    void setModelTransform(const platform::Matrix4x4&) override {}
    void pushMatrices() override {}
    void popMatrices() override {}
    void setProjection(const platform::Matrix4x4&) override {}
    void loadPixelProjection(float, float, float, float) override {}
    long quadCount = 0, meshCount = 0;
};

}  // namespace

int main() {
    QuietLayer layer;
    FakeHost host;
    host.width = 1280;
    host.height = 720;
    QContext::instance().attach(platform::Platform{&host, &layer, nullptr, nullptr, nullptr});
    int failures = 0;
    {
        MenuBenchScreen screen;
        QPainter painter;
        for (int i = 0; i < 10; ++i) screen.frame(painter);
        const long before = allocationCount(), quadsBefore = layer.quadCount;
        for (int i = 0; i < 600; ++i) screen.frame(painter);
        const long made = allocationCount() - before;
        std::printf("menu screen of %d items: %ld allocations in 600 warm frames (%ld quads each)\n",
                    screen.itemCount(), made, (layer.quadCount - quadsBefore) / 600);
        if (made != 0) ++failures;
    }
    QBitmap::releaseTextures();
    QContext::instance().attach(platform::Platform{});
    return failures == 0 ? 0 : 1;
}
