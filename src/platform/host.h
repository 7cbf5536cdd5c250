// The contract between the game and whatever hosts it (desktop window, headless
// runner, browser). The framework is written against these small interfaces
// only; everything that talks to SDL, OpenGL or emscripten lives in the
// folders beside this header (sdl, gl, headless, web).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// A 4x4 single-precision matrix, stored column by column as OpenGL expects.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }
};

// a x b: b applies first, as with column vectors.
inline Matrix4x4 multiplied(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.at(row, k) * b.at(k, column);
            result.at(row, column) = sum;
        }
    return result;
}

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One touch as the host reports it: y is measured upward from the bottom edge.
struct TouchEvent {
    int64_t fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    float x = 0;
    float y = 0;
};

// A key going down or up, by its host-independent name ("Escape", "Space",
// "Left", "B", "Left Ctrl", "AC Back" ...).
struct KeyEvent {
    std::string name;
    bool down = false;
};

struct SafeArea {
    float x = 0, y = 0, width = 0, height = 0;
};

// The host side of the application shell.
// A frame longer than this (a debugger stop, a suspended laptop, a tab
// switched away from, a hostile --frame-time) counts as this long, so the
// world never races through minutes of ticks at once.
constexpr float LONGEST_FRAME_SECONDS = 0.5f;

// How finely the picture is drawn, as the player chose it.
enum class RenderDetail {
    Sharp,     // every pixel of the screen
    Balanced,  // at most two pixels of a phone's screen per CSS pixel, lower while frames keep coming late
    Fast,      // one pixel of the screen per CSS pixel (a desktop window: half its pixels each way)
};

class Host {
public:
    virtual ~Host() = default;

    // Seconds the current frame took, above 0 and at most
    // LONGEST_FRAME_SECONDS.
    virtual float frameTime() const = 0;
    // What happened since the previous frame, in the order it happened.
    virtual const std::vector<TouchEvent>& touches() const = 0;
    virtual const std::vector<KeyEvent>& keys() const = 0;
    // True when the back key (Escape, AC Back) went down in this frame.
    virtual bool backKeyPressed() const = 0;

    // The screen the game draws on, in pixels. Stays the same for the whole
    // run: a host that resizes its window scales the picture instead.
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    virtual float dotsPerInch() const = 0;
    virtual SafeArea safeArea() const = 0;

    virtual bool screenKeptOn() const = 0;
    virtual void setScreenKeptOn(bool keptOn) = 0;
    virtual void setTargetFrameRate(int framesPerSecond) = 0;
    // The player's picture setting; the host draws its buffer at that detail
    // from the next frame on. A host that draws a fixed picture (the
    // headless runner) keeps its own.
    virtual void setRenderDetail(RenderDetail) {}
    // True while the host's own start-up splash is still on screen.
    virtual bool splashShowing() const = 0;

    virtual void quit() = 0;
    // Quits because the game cannot do what the run asked of it (a mission
    // named on the command line does not load): a scripted run then ends
    // with a failure. A phone has no such run; there it only quits.
    virtual void quitWithFailure() { quit(); }
    virtual std::string version() const = 0;
    virtual bool isDevelopmentBuild() const = 0;
    virtual void openUrl(const std::string& url) = 0;

    // Seed for the shared random generator: the clock, or a fixed seed for a
    // run that must repeat exactly.
    virtual uint32_t randomSeed() const = 0;
    // Folder for the application's private files (ends without a slash).
    virtual std::string dataFolder() const = 0;
    virtual void log(std::string_view line) = 0;
};

enum class WrapMode { Clamp, Repeat };

// The shader programs the painter draws with.
enum class Material {
    Default,              // what draws before any material was chosen: untinted, blended by alpha
    Opaque,               // texture x colour, blended by alpha
    OpaqueNoColor,        // texture untinted, blended by alpha
    OpaqueMasked,         // as Opaque, but not where Mask drew since the last depth clear
    OpaqueMaskedNoColor,  // as OpaqueNoColor, likewise masked
    Mask,                 // marks the clip mask, draws no colour
    Addition,             // adds the texture to the target
};

struct Colour {
    float red = 1, green = 1, blue = 1, alpha = 1;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
};

// 0 is no texture / no target.
using TextureHandle = uint32_t;

// The most vertices one mesh can have (its indices are 16-bit).
constexpr size_t MAX_MESH_VERTICES = 65536;

// One vertex of a mesh: position, texture coordinate and a colour of its
// own, which multiplies the mesh's colour (and is interpolated across each
// triangle, as the texture coordinate is).
struct MeshVertex {
    float x = 0, y = 0, z = 0, u = 0, v = 0;
    float red = 1, green = 1, blue = 1, alpha = 1;
};

// Drawing on the screen or into an offscreen target. Pixels are RGBA with 8
// bits per channel, rows stored from the bottom row of the image up, as GL
// keeps them. Quads that follow each other with the same texture, material,
// colour and matrices may be sent to the GPU together; the picture is always
// that of drawing them one by one.
class DrawingLayer {
public:
    virtual ~DrawingLayer() = default;

    // Never the same for two layers of one run, even for a layer made where
    // a gone one lived: textures recognise the layer they were made for by
    // it, never by its address.
    uint64_t identity() const { return m_identity; }

    // Textures. `pixels` may be null: every pixel (0, 0, 0, 0).
    virtual TextureHandle createTexture(int width, int height, const uint8_t* pixels, bool mipmaps, WrapMode wrap) = 0;
    virtual void updateTexture(TextureHandle texture, const uint8_t* pixels) = 0;
    virtual void setWrapMode(TextureHandle texture, WrapMode wrap) = 0;
    virtual void destroyTexture(TextureHandle texture) = 0;

    // Matrices: a stack of (projection, model transform) pairs. Loading a
    // projection also resets the model transform to the identity.
    virtual void pushMatrices() = 0;
    virtual void popMatrices() = 0;
    virtual void setProjection(const Matrix4x4& projection) = 0;
    // (left, top) maps to the top left corner of the target, y downward when top < bottom.
    virtual void loadPixelProjection(float left, float right, float bottom, float top) = 0;
    virtual void setModelTransform(const Matrix4x4& model) = 0;

    virtual void clear(float red, float green, float blue, float alpha, bool colour, bool depth) = 0;

    // A textured quad: `destination` in model space (y downward; its top edge,
    // at the smaller y, shows the top of the source), `source` in texture
    // coordinates with the origin at the bottom left. `colour` tints the
    // Opaque materials only.
    virtual void drawQuad(const Rect& destination, TextureHandle texture, const Rect& source, Material material,
                          const Colour& colour) = 0;
    // Triangles (three indices each) under projection x `transform`, with
    // true perspective. The vertices' colours tint as `colour` does, times
    // it. Clip space is GL's: with a GL-style perspective the
    // viewer looks down -z, so a mesh seen by a viewer looking along +z needs
    // a z flip (scale 1, 1, -1) at the projection's end of `transform`.
    // Triangles land in the order given; depth is the clip mask's alone.
    virtual void drawMesh(const std::vector<MeshVertex>& vertices, const std::vector<uint16_t>& indices,
                          const Matrix4x4& transform, TextureHandle texture, Material material,
                          const Colour& colour) = 0;

    // Offscreen targets nest: push makes a new temporary RGBA target active
    // (with depthBits of depth, 0 for none), pop releases it and makes the
    // previous one active again.
    virtual void pushRenderTarget(int width, int height, int depthBits) = 0;
    virtual void popRenderTarget() = 0;
    // Pops the active target as popRenderTarget does, but keeps its picture
    // as a new texture (its size, clamped, no mipmaps, rows bottom-up) that
    // the caller owns and destroys. 0 from a layer that cannot keep targets;
    // reading the pixels back into a new texture before popping always works.
    virtual TextureHandle popRenderTargetToTexture() {
        popRenderTarget();
        return 0;
    }
    // The pixels of the active target's rectangle (x, y from its bottom left).
    virtual std::vector<uint8_t> readPixels(int x, int y, int width, int height) = 0;

    // Draw calls sent to the GPU since the current frame began.
    virtual int drawCallCount() const = 0;

private:
    static uint64_t nextIdentity() {
        static uint64_t last = 0;  // one thread draws (the host's main thread)
        return ++last;
    }
    uint64_t m_identity = nextIdentity();
};

// Per-application key/value store. Every set is durable when it returns.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual std::optional<int32_t> getInt(const std::string& key) const = 0;
    virtual std::optional<float> getFloat(const std::string& key) const = 0;
    virtual std::optional<std::string> getString(const std::string& key) const = 0;
    virtual void setInt(const std::string& key, int32_t value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual void remove(const std::string& key) = 0;
};

enum class AssetKind { Data, Image, Audio, Mesh };

// The packaged, read-only content, addressed by asset name: the path below
// the content root without its extension ("obj/objs" for "obj/objs.xml").
class ContentStore {
public:
    virtual ~ContentStore() = default;

    virtual std::optional<std::vector<uint8_t>> load(std::string_view assetName, AssetKind kind) const = 0;
    // Whether there is such an item, without reading it (loaders that probe
    // for optional items ask this first). A store that keeps an index
    // answers from it.
    virtual bool contains(std::string_view assetName, AssetKind kind) const {
        return load(assetName, kind).has_value();
    }
};

// An accelerometer reading in g, in the device's frame.
struct Acceleration {
    float x = 0, y = 0, z = 0;
    // Made from keys or a game controller's stick rather than measured: its
    // nose angle then asks for the nose up or down on the screen whichever
    // way the plane faces, where a phone's is a turn of the screen itself.
    bool fromControls = false;
};

class Sensors {
public:
    virtual ~Sensors() = default;

    // Nothing when the device has no accelerometer.
    virtual std::optional<Acceleration> accelerometer() const = 0;
    // A game controller is plugged in and can steer.
    virtual bool gameControllerConnected() const { return false; }
};

// Sound the audio device reads as it plays: interleaved signed 16-bit
// samples, one or two channels.
class AudioStream {
public:
    virtual ~AudioStream() = default;

    virtual int channels() const = 0;
    virtual int sampleRate() const = 0;
    // Writes up to `frames` frames (channels() samples each) into `out` and
    // returns how many it wrote: fewer only at the end of the sound.
    virtual size_t read(int16_t* out, size_t frames) = 0;
    // Back to the first frame.
    virtual void rewind() = 0;
};

// 0 is no clip / no player.
using AudioClipHandle = uint32_t;
using AudioPlayerHandle = uint32_t;

// Sound output: clips, and players that play them. Every call is made on
// the main thread; unknown handles are ignored. A player's volume, pan and
// pitch apply from the call on, also while it plays.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // A clip held whole by the device: `frames` frames of `channels` (1 or 2)
    // interleaved samples. 0 when the device cannot take it.
    virtual AudioClipHandle createClip(const int16_t* samples, size_t frames, int channels, int sampleRate) = 0;
    // A clip read from `stream` while it plays (music), from its start each
    // time a player starts it. It plays on one player at a time.
    virtual AudioClipHandle createStreamedClip(std::unique_ptr<AudioStream> stream) = 0;
    // Whatever plays the clip stops first.
    virtual void destroyClip(AudioClipHandle clip) = 0;

    virtual AudioPlayerHandle createPlayer() = 0;
    // Stops the player and the one-shots it started.
    virtual void destroyPlayer(AudioPlayerHandle player) = 0;
    virtual void setClip(AudioPlayerHandle player, AudioClipHandle clip) = 0;
    virtual void setLooping(AudioPlayerHandle player, bool looping) = 0;
    // 0 ... 1.
    virtual void setVolume(AudioPlayerHandle player, float volume) = 0;
    // -1 full left ... +1 full right, for one-channel clips: the left channel
    // plays at volume x (1 - pan), the right at volume x (1 + pan), neither
    // above 1. Two-channel clips keep their own stereo.
    virtual void setPan(AudioPlayerHandle player, float pan) = 0;
    // 1 is the clip's own speed and pitch.
    virtual void setPitch(AudioPlayerHandle player, float pitch) = 0;
    // From the start of the clip.
    virtual void play(AudioPlayerHandle player) = 0;
    // Also stops the player's one-shots.
    virtual void stop(AudioPlayerHandle player) = 0;
    // Holds the player and its one-shots where they are; resume goes on
    // from there. Neither does anything to what is not playing.
    virtual void pause(AudioPlayerHandle player) = 0;
    virtual void resume(AudioPlayerHandle player) = 0;
    // True while the player's own clip plays (false while paused).
    virtual bool isPlaying(AudioPlayerHandle player) const = 0;
    // Plays `clip` once on top of whatever the player plays, its left and
    // right channels at the given gains (0 ... 1) and at its own `pitch`
    // (1 is the clip's own speed), whatever the player's volume, pan and
    // pitch, and also while the player is paused. A device may play it
    // quieter to keep the mix from clipping. The
    // device serves these from one shared set of voices: when every voice
    // is busy the one that started first gives way.
    virtual void playOneShot(AudioPlayerHandle player, AudioClipHandle clip, float volumeLeft, float volumeRight,
                             float pitch) = 0;

    // Once a frame: keeps streams fed and frees the voices of finished
    // one-shots.
    virtual void update() = 0;
};

// Where the game reports how missions go (started, completed, failed). The
// game never depends on the result; a host may send the events somewhere,
// keep them, or drop them.
class Analytics {
public:
    virtual ~Analytics() = default;

    // An event name with named values, in the order given.
    virtual void logEvent(std::string_view name, const std::vector<std::pair<std::string, std::string>>& values) = 0;
};

// The app store's in-app review service. A review flow is asked for, then
// launched with what the request gave; each completes some frames later.
// Whether the store then shows its rating dialog is its own decision.
class ReviewService {
public:
    enum class Progress { Pending, Done, Failed };

    virtual ~ReviewService() = default;

    virtual void requestReviewFlow() = 0;
    virtual Progress reviewFlowProgress() const = 0;
    // Only after the request is Done.
    virtual void launchReviewFlow() = 0;
    virtual Progress launchProgress() const = 0;
};

// Text typed by the user: a phone's on-screen keyboard, the desktop's text
// input. One entry at a time; opening a new one ends the one before.
class TextEntry {
public:
    virtual ~TextEntry() = default;

    // Starts an entry that begins with `text`; a number pad where the
    // platform has one. False when no entry can be opened.
    virtual bool open(const std::string& text, bool numberPad) = 0;
    // True until the user has finished the entry (or it was closed).
    virtual bool active() const = 0;
    // The text as typed so far (UTF-8).
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    virtual void close() = 0;
};

// Everything a host hands to the shell. Only `host` is required; a missing
// service (no audio device, no sensor) is a null pointer.
struct Platform {
    Host* host = nullptr;
    DrawingLayer* drawing = nullptr;
    PreferenceStore* preferences = nullptr;
    ContentStore* content = nullptr;
    Sensors* sensors = nullptr;
    Analytics* analytics = nullptr;
    TextEntry* textEntry = nullptr;
    // The mission a scripted run asks the game to fly first, "C-P-M" with the
    // campaign folder from 0 and page and mission from 1 ("0-1-1" is the
    // first); empty leaves the choice to the game.
    std::string requestedMission{};
    // A requested mission the content does not have ends the run (a script's
    // mistake); with this set the game names it and opens the campaign map
    // instead (a page's stale link).
    bool unknownMissionOpensMap = false;
    AudioDevice* audio = nullptr;
    ReviewService* review = nullptr;
};

}  // namespace platform
