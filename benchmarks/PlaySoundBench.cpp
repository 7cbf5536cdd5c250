// A heavy firefight's sound in one tick: 100 effects through the game's
// playSound onto OpenAL's one-shot voices (OpenAL Soft's null output: the
// mixing costs nothing here, the calls are what is measured).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "framework/core/QContext.h"
#include "game/audio/GameAudio.h"
#include "platform/al/AlAudioDevice.h"
#include "platform/common/ContentFolder.h"
#include "support/FakeHost.h"
#include "support/FakeWorld.h"

static void BM_PlaySound(benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    std::string error;
    auto device = platform::AlAudioDevice::open(error);
    if (!device) {
        state.SkipWithError(("no OpenAL device: " + error).c_str());
        return;
    }
    FakeHost host;
    platform::ContentFolder content(SKYFRAY_CONTENT_DIR, [](std::string_view) {});
    platform::Platform services;
    services.host = &host;
    services.content = &content;
    services.audio = device.get();
    QContext::instance().attach(services);
    {
        TestEngine engine;
        GameAudio audio(engine);
        audio.onCreated(QContext::instance(), nullptr);
        const char* const firefight[] = {"gun", "gun", "gun", "hit", "gun", "gun", "hit", "explosion", "gun", "cannon"};
        for (const char* name : firefight) audio.playSound(name, nullptr);
        const int calls = static_cast<int>(state.range(0));
        for (auto _ : state) {
            for (int i = 0; i < calls; ++i) audio.playSound(firefight[i % 10], nullptr);
            device->update();
        }
        state.SetItemsProcessed(state.iterations() * calls);
    }
    QContext::instance().attach(platform::Platform{});
}
BENCHMARK(BM_PlaySound)->Arg(100)->Unit(benchmark::kMicrosecond);
