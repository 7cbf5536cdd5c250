// Once every effect is loaded, a heavy firefight's 100 effects in one tick
// allocate nothing. This program replaces the global allocator to count, so
// it is kept apart from the main test binary.
#include <cstdio>
#include <cstdlib>
#include <new>
#include "alloc/CountingAllocator.h"

#include "framework/core/QContext.h"
#include "game/audio/GameAudio.h"
#include "support/FakeHost.h"
#include "support/FakeWorld.h"

namespace {

// Plays nothing and keeps nothing: only the game's side is counted.
class SilentDevice : public platform::AudioDevice {
public:
    // Clips, streamed clips and players draw handles from one counter that starts at 1, so no two
    // of them share a number and none is 0 in a run this short.
    platform::AudioClipHandle createClip(const int16_t*, size_t, int, int) override { return next++; }
    platform::AudioClipHandle createStreamedClip(std::unique_ptr<platform::AudioStream>) override { return next++; }
    void destroyClip(platform::AudioClipHandle) override {}
    platform::AudioPlayerHandle createPlayer() override { return next++; }
    void destroyPlayer(platform::AudioPlayerHandle) override {}
    void setClip(platform::AudioPlayerHandle, platform::AudioClipHandle) override {}
    void setLooping(platform::AudioPlayerHandle, bool) override {}
    void setVolume(platform::AudioPlayerHandle, float) override {}
    void setPan(platform::AudioPlayerHandle, float) override {}
    void setPitch(platform::AudioPlayerHandle, float) override {}
    void play(platform::AudioPlayerHandle) override {}
    void stop(platform::AudioPlayerHandle) override {}
    void pause(platform::AudioPlayerHandle) override {}
    void resume(platform::AudioPlayerHandle) override {}
    bool isPlaying(platform::AudioPlayerHandle) const override { return false; }
    // The only call that leaves a trace: the total shows that effects really reached the device.
    void playOneShot(platform::AudioPlayerHandle, platform::AudioClipHandle, float, float, float) override { ++plays; }
    void update() override {}

    long plays = 0;

private:
    uint32_t next = 1;
};

}  // namespace

// Declared by hand, so the signature has to match the definition it links to.
std::string toneWav(float frequency, float seconds, float amplitude, int rate);

int main() {
    FakeHost host;
    FakeContent content;
    SilentDevice device;
    // Covers each name the firefight below uses, so no effect falls silent for want of a file.
    for (const char* name : {"sounds/gun", "sounds/hit", "sounds/explosion", "sounds/cannon"})
        content.add(name, platform::AssetKind::Audio, toneWav(440, 0.1f, 0.5f, 22050));
    platform::Platform services;
    services.host = &host;
    services.content = &content;
    services.audio = &device;
    QContext::instance().attach(services);
    int failures = 0;
    {
        // Engine and audio live in an inner scope, so they are gone before the services are
        // detached.
        TestEngine engine;
        GameAudio audio(engine);
        audio.onCreated(QContext::instance(), nullptr);
        // Ten entries (six guns, two hits, an explosion, a cannon), so the 100 measured plays run
        // through the list ten times.
        const char* const firefight[] = {"gun", "gun", "gun", "hit", "gun", "gun", "hit", "explosion", "gun", "cannon"};
        for (const char* name : firefight) audio.playSound(name, nullptr);  // warm: loaded and cached
        const long before = allocationCount();
        for (int i = 0; i < 100; ++i) audio.playSound(firefight[i % 10], nullptr);
        // Taken before the printing, whose own allocations must not count.
        const long made = allocationCount() - before;
        std::printf("100 effects in one tick: %ld allocations, %ld played\n", made, device.plays - 10);
        // 10 warm plays and 100 measured ones make 110. Without this check, a build that played
        // nothing would pass with zero allocations.
        if (made != 0 || device.plays != 110) ++failures;
    }
    // The context outlives `main`'s locals, so it must let go of the host, content and device
    // first.
    QContext::instance().attach(platform::Platform{});
    return failures == 0 ? 0 : 1;
}
