// The OpenAL device as a player hears it: OpenAL Soft's wave writer records
// what it mixes, and the recording is measured.
#include "framework/audio/QAudioAnchor.h"
#include "platform/al/AlAudioDevice.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "framework/audio/QAudio.h"
#include "framework/audio/QAudioClip.h"
#include "framework/audio/QAudioSource.h"
#include "framework/audio/SoundDecoder.h"
#include "framework/core/QContext.h"
#include "support/FakeAudioDevice.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;

// A stereo recording as two channels of equal length with samples from -1 to 1. The measuring
// functions take times in seconds and turn them into sample indexes with the rate.
struct Recording {
    int rate = 0;
    std::vector<float> left, right;

    // Root mean square of one channel between two times in seconds.
    static float rms(const std::vector<float>& channel, int rate, double from, double to) {
        // The end is cut to the length of the channel, and a window that starts at or beyond it
        // measures as 0.
        const size_t a = static_cast<size_t>(from * rate), b = std::min(channel.size(), size_t(to * rate));
        double sum = 0;
        for (size_t i = a; i < b; ++i) sum += channel[i] * channel[i];
        return b > a ? static_cast<float>(std::sqrt(sum / (b - a))) : 0;
    }
    // Amplitude of one frequency in a channel between two times (Goertzel).
    static float tone(const std::vector<float>& channel, int rate, double frequency, double from, double to) {
        const size_t a = static_cast<size_t>(from * rate), b = std::min(channel.size(), size_t(to * rate));
        // w is the angle the tone advances per sample; c is the only coefficient the recurrence
        // below needs, with s1 and s2 holding its last two values.
        const double w = 2 * M_PI * frequency / rate, c = 2 * std::cos(w);
        double s1 = 0, s2 = 0;
        for (size_t i = a; i < b; ++i) {
            const double s = channel[i] + c * s1 - s2;
            s2 = s1;
            s1 = s;
        }
        // A sine of amplitude A over N samples has magnitude A * N / 2 here, so doubling the root
        // and dividing by N gives A back: 0.2 over 22050 samples has magnitude 2205. Rounding can
        // push the power of an absent tone just below zero, hence the max before the root. The
        // window must hold at least one sample.
        const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
        return static_cast<float>(2 * std::sqrt(std::max(power, 0.0)) / (b - a));
    }
};

// Plays `scene` on a real OpenAL device that records to a WAV file. It runs
// in a child process because OpenAL reads its configuration once per
// process. `scene` gets the device with the framework attached to it and
// returns when everything it plays has played.
std::optional<Recording> record(const std::function<void(QContext&, platform::AlAudioDevice&)>& scene) {
    TempDir dir;
    const std::string config = dir.str() + "/alsoft.conf", wav = dir.str() + "/out.wav";
    std::ofstream(config) << "[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\nfrequency=44100\n"
                             "[wave]\nfile="
                          << wav << "\n";
    const pid_t child = fork();
    if (child == 0) {
        // Has to be set before the device opens, and is set in the child alone so the test process
        // keeps its own environment.
        setenv("ALSOFT_CONF", config.c_str(), 1);
        std::string error;
        auto device = platform::AlAudioDevice::open(error);
        // _exit skips destructors and exit handlers, so the child neither runs the cleanup of its
        // copy of dir nor the test program's own shutdown.
        if (!device) _exit(3);
        FakeHost host;
        FakeContent content;
        {
            platform::Platform services;
            services.host = &host;
            services.content = &content;
            services.audio = device.get();
            QContext::instance().attach(services);
            scene(QContext::instance(), *device);
            // The context is a singleton that outlives this block, so it must let go of the fakes
            // on this stack and of the device before they are gone.
            QContext::instance().attach(platform::Platform{});
        }
        device.reset();  // closing the device completes the file
        // The exit code says only that the scene ran through. An expectation that fails inside a
        // scene is counted in the child and lost, so tests measure the returned recording instead.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child that crashed or could not open a device gives no recording, which the callers'
    // ASSERT_TRUE turns into a failure.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    std::ifstream in(wav, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string problem;
    auto sound = decodeSound(bytes, problem);
    if (!sound || sound->channels != 2) {
        ADD_FAILURE() << "the recording: " << problem;
        return std::nullopt;
    }
    Recording r;
    r.rate = sound->sampleRate;
    for (size_t i = 0; i < sound->frames(); ++i) {
        // Samples are interleaved, left at 2 * i and right after it; dividing by 32768 maps 16384
        // to 0.5.
        r.left.push_back(sound->samples[2 * i] / 32768.0f);
        r.right.push_back(sound->samples[2 * i + 1] / 32768.0f);
    }
    return r;
}

// Keeps the device fed for `seconds`, as the shell does once a frame.
void runFrames(platform::AudioDevice& device, double seconds) {
    // Runs in real time, at roughly 60 updates a second, so a scene must ask for at least as long
    // as its sounds last.
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        device.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
}

// The recording starts when the device opens; find where sound begins.
double onset(const std::vector<float>& channel, int rate) {
    // A channel that never rises above 0.01 gives 0, the same as one that sounds from its first
    // sample.
    for (size_t i = 0; i < channel.size(); ++i)
        if (std::fabs(channel[i]) > 0.01f) return static_cast<double>(i) / rate;
    return 0;
}

// Puts a generated tone into the content store under `name` and loads it from there. The cast
// relies on record() having attached a FakeContent, so this is for use inside a scene.
std::optional<QSound> toneSound(QContext& context, QAudio& audio, const std::string& name, float frequency,
                                float seconds, float amplitude) {
    static_cast<FakeContent*>(const_cast<platform::ContentStore*>(context.platform().content))
        ->add(name, platform::AssetKind::Audio, toneWav(frequency, seconds, amplitude));
    return audio.loadSound(name);
}

TEST(AlAudioDeviceTest, AnEffectPlacedLeftIsLouderLeftByItsVolumes) {
    auto r = record([](QContext& context, platform::AlAudioDevice& device) {
        QAudio audio(context);
        std::optional<QSound> sound = toneSound(context, audio, "sounds/tone", 1000, 0.5f, 0.5f);
        // An object at the left channel's reference point: (1, 2/3).
        audio.playSound(&*sound, 1, 2.0f / 3, 0, QAudio::PlayMode::Once);
        runFrames(device, 0.7);
    });
    ASSERT_TRUE(r);
    const double start = onset(r->left, r->rate);
    // The window leaves 0.05 s off each end of the 0.5 s tone, so its start and stop do not weigh
    // on the level.
    const float left = Recording::rms(r->left, r->rate, start + 0.05, start + 0.45);
    const float right = Recording::rms(r->right, r->rate, start + 0.05, start + 0.45);
    EXPECT_GT(left, 0.2f);  // a 0.5 sine: 0.35
    // The two volumes passed give 1 / (2/3) = 1.5. As a ratio, it does not depend on any gain
    // common to both channels.
    EXPECT_NEAR(left / right, 1.5f, 0.05f);
}

// A player's pan holds for a looping sound (an engine) and for a streamed
// one, as for an effect: panned left, it is louder on the left.
TEST(AlAudioDeviceTest, LoopingAndStreamedSoundsKeepTheirPan) {
    struct Case {
        const char* name;
        bool streamed;
        float pan;
        float leftOverRightAtLeast, leftOverRightAtMost;
    };
    // A buffered clip is split between two hard-placed sources, (1 - pan) to
    // (1 + pan); a stream plays on one source placed at the pan.
    for (const Case& c : {Case{"looping", false, -0.5f, 2.9f, 3.1f}, Case{"streamed", true, -0.5f, 2, 20}}) {
        SCOPED_TRACE(c.name);
        auto r = record([&c](QContext& context, platform::AlAudioDevice& device) {
            static_cast<FakeContent*>(const_cast<platform::ContentStore*>(context.platform().content))
                ->add("sounds/engine", platform::AssetKind::Audio, toneWav(300, 0.2f, 0.4f));
            std::string problem;
            auto clip = c.streamed ? QAudioClip::loadStreamed(context, "sounds/engine", problem)
                                   : QAudioClip::load(context, "sounds/engine", problem);
            QAudioSource& player = *QAudioAnchor::of(context).addAudioSource();
            player.setClip(clip);
            player.setLoop(true);
            player.setVolume(0.5f);
            player.setPanStereo(c.pan);
            player.play();
            runFrames(device, 0.8);
        });
        ASSERT_TRUE(r);
        const double start = onset(r->left, r->rate);
        const float left = Recording::rms(r->left, r->rate, start + 0.1, start + 0.6);
        const float right = Recording::rms(r->right, r->rate, start + 0.1, start + 0.6);
        EXPECT_GT(left, 0.1f);
        EXPECT_GE(left / std::max(right, 1e-6f), c.leftOverRightAtLeast) << left << " " << right;
        EXPECT_LE(left / std::max(right, 1e-6f), c.leftOverRightAtMost) << left << " " << right;
    }
}

TEST(AlAudioDeviceTest, TwentyShotsAndAnExplosionInOneTickAreAllHeard) {
    auto r = record([](QContext& context, platform::AlAudioDevice& device) {
        QAudio audio(context);
        std::vector<QSound> sounds;
        // Twenty peaks of 0.04 and one of 0.2 add up to 1.0, so the mix stays within full scale
        // even if they all coincide.
        for (int k = 0; k < 20; ++k)
            sounds.push_back(*toneSound(context, audio, "sounds/shot" + std::to_string(k), 400 + 100 * k, 0.8f, 0.04f));
        sounds.push_back(*toneSound(context, audio, "sounds/explosion", 150, 0.8f, 0.2f));
        // playSound gets pointers into the vector, so it is filled completely first; a later
        // push_back could move the sounds.
        for (const QSound& sound : sounds) audio.playSound(&sound, 1, 1, 0, QAudio::PlayMode::Once);
        runFrames(device, 1.0);
    });
    ASSERT_TRUE(r);
    const double start = onset(r->left, r->rate);
    for (int k = 0; k < 21; ++k) {
        const float frequency = k < 20 ? 400 + 100 * k : 150;
        const float expected = k < 20 ? 0.04f : 0.2f;
        // Half a second holds a whole number of cycles of every tone, 75 at 150 Hz and 200 at 400
        // Hz, so neighbours 100 Hz apart hardly disturb each other. A shot that was dropped would
        // read near 0, far below the 0.028 allowed.
        EXPECT_NEAR(Recording::tone(r->left, r->rate, frequency, start + 0.1, start + 0.6), expected, expected * 0.3f)
            << frequency << " Hz";
    }
}

// The packaged sound `name` as the game loads it.
std::optional<QSound> packagedSound(QContext& context, QAudio& audio, const std::string& name) {
    std::ifstream in(std::string(SKYFRAY_CONTENT_DIR) + "/sounds/" + name + ".ogg", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static_cast<FakeContent*>(const_cast<platform::ContentStore*>(context.platform().content))
        ->add("sounds/" + name, platform::AssetKind::Audio, bytes);
    return audio.loadSound("sounds/" + name);
}

float peakOf(const Recording& r) {
    float peak = 0;
    for (const auto* channel : {&r.left, &r.right})
        for (float v : *channel) peak = std::max(peak, std::fabs(v));
    return peak;
}

TEST(AlAudioDeviceTest, ThreeExplosionsGunfireHitsAndTheEngineAtOnceStayUnderMinusOneDecibel) {
    auto r = record([](QContext& context, platform::AlAudioDevice& device) {
        QAudio audio(context);
        auto engine = packagedSound(context, audio, "spitfire-engine");
        auto gun = packagedSound(context, audio, "gun"), hit = packagedSound(context, audio, "hit");
        auto explosion = packagedSound(context, audio, "explosion");
        ASSERT_TRUE(engine && gun && hit && explosion);
        // The engine flat out, both guns at ten shots a second and hitting,
        // and three kills in one tick half a second in: the loudest moment
        // of a firefight.
        std::optional<QSoundInstance> loop = audio.playSound(&*engine, 0.5f, 0.5f, 100, QAudio::PlayMode::Loop, 1.3f);
        for (int shot = 0; shot < 20; ++shot) {
            audio.playSound(&*gun, 1, 0.8f, 0, QAudio::PlayMode::Once, 1 + 0.02f * (shot % 3));
            audio.playSound(&*gun, 0.8f, 1, 0, QAudio::PlayMode::Once, 1 - 0.02f * (shot % 3));
            if (shot % 2) audio.playSound(&*hit, 0.7f, 1, 0, QAudio::PlayMode::Once);
            if (shot == 5)
                for (int k = 0; k < 3; ++k) audio.playSound(&*explosion, 1, 0.7f + 0.1f * k, 0, QAudio::PlayMode::Once);
            runFrames(device, 0.1);
        }
        runFrames(device, 0.5);
        audio.stopSound(*loop);
    });
    ASSERT_TRUE(r);
    EXPECT_LT(peakOf(*r), 0.891f);  // -1 dBFS
    // Still a blast: the moment after the kills is louder than the gunfire
    // before, though the rest has come down to make room.
    const double start = onset(r->left, r->rate);
    EXPECT_GT(Recording::rms(r->left, r->rate, start + 0.55, start + 0.9),
              Recording::rms(r->left, r->rate, start + 0.1, start + 0.45));
}

TEST(AlAudioDeviceTest, AStreamedTrackLoopsWithoutAGapAndPausesWhereItIs) {
    auto r = record([](QContext& context, platform::AlAudioDevice& device) {
        static_cast<FakeContent*>(const_cast<platform::ContentStore*>(context.platform().content))
            ->add("sounds/music", platform::AssetKind::Audio, toneWav(500, 0.25f, 0.3f));
        std::string problem;
        auto clip = QAudioClip::loadStreamed(context, "sounds/music", problem);
        QAudioSource& player = *QAudioAnchor::of(context).addAudioSource();
        player.setClip(clip);
        player.setLoop(true);
        player.play();
        runFrames(device, 1.0);  // four times round
        player.pause();
        runFrames(device, 0.3);
        player.unPause();
        runFrames(device, 0.3);
    });
    ASSERT_TRUE(r);
    const double start = onset(r->left, r->rate);
    for (double t = start; t < start + 0.95; t += 0.05)
        EXPECT_GT(Recording::rms(r->left, r->rate, t, t + 0.05), 0.1f) << "at " << t - start << " s";
    EXPECT_LT(Recording::rms(r->left, r->rate, start + 1.1, start + 1.25), 0.01f) << "paused";
    EXPECT_GT(Recording::rms(r->left, r->rate, start + 1.4, start + 1.55), 0.1f) << "resumed";
}

}  // namespace
