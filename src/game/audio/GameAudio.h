#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "framework/audio/QAudio.h"
#include "framework/audio/QMusic.h"
#include "framework/geometry/PointF3.h"
#include "framework/shell/QRandom.h"

class Obj;
class QContext;
class QSettings;
class SkyfrayEngine;

// What the game plays when: effects placed in stereo by where their object
// is on the screen, the engine loop that follows the player's speed, and the
// menu music; the sound switch is the setting "sounds".
class GameAudio {
public:
    static constexpr const char* ENGINE_SOUND = "sounds/spitfire-engine";
    static constexpr const char* MUSIC = "sounds/music.mp3";
    static constexpr const char* AMBIENCE = "sounds/ambience";
    static constexpr float AMBIENCE_VOLUME = 0.5f;
    // Seconds the ambience takes to come in or go.
    static constexpr float AMBIENCE_FADE = 0.8f;
    // Seconds the engine takes to fall silent when the flight ends or the
    // sounds stop (a screen, the background), so that it never cuts off.
    static constexpr float ENGINE_FADE = 0.12f;
    // Sounds of the world vary their pitch by up to this much either way.
    static constexpr float PITCH_SPREAD = 0.05f;
    static constexpr uint32_t PITCH_SEED = 1117;

    struct StereoVolumes {
        float left = 1, right = 1;
    };
    struct EngineLevel {
        float rate = 0, volume = 0;
    };

    explicit GameAudio(const SkyfrayEngine& engine) : m_engine(engine) {}
    ~GameAudio();

    // The audio and the music exist from here on; the switch is read from
    // `settings` (null: on).
    void onCreated(QContext& context, QSettings* settings);

    // The effect `soundName` ("sounds/" + name) once; obj (may be null)
    // places it. Loaded once and kept unless `cache` is false. A sound of
    // the world (with an object) plays a little higher or lower each time.
    void playSound(const std::string& soundName, Obj* obj, bool cache = true);
    // The engine loop: started when missing, pitch and volume from the
    // player's speed, silent outside the flight.
    void adjustSounds();
    // The quiet loop of the airfield while `wanted` (a mission is loaded
    // and not flying: before the start, paused, the result): it fades in,
    // plays on through the pause of every other sound, and fades out.
    void adjustAmbience(bool wanted, float secs);
    // The application went to the background (false) or came back: in the
    // background the ambience keeps still with every other sound.
    void setForeground(bool foreground) { m_foreground = foreground; }
    // Every batch of ticks, paused or not: carries the engine's fade-out on.
    void fadeSounds(float secs);
    void startAudio();
    // Pauses every sound; the engine fades out first (ENGINE_FADE) and is
    // paused when silent.
    void stopAudio();
    void setAudioEnabled(bool enabled);
    bool isAudioEnabled() const { return m_audio && m_audio->isEnabled(); }
    // The menu music: on (starting or fading in) only with no mission
    // loaded and the audio enabled; off fades it out.
    void playMusic(bool play);

    // Volumes of an effect at world x with the view's left edge at viewLeft:
    // each channel is full within a quarter screen a of its reference point
    // (a quarter screen from the view's middle towards its side) and falls
    // off as 2a / (a + distance) beyond it. The middle of the view is equal
    // in both; its edges are 6 dB quieter on the far side.
    static StereoVolumes placement(float x, float viewLeft, float screenWidth);
    // The engine loop's pitch and volume: the throttle (thrust 0 ... 1), the
    // airspeed up to a fast dive, and a dive or climb each move them; silent
    // outside the flight.
    static EngineLevel engineLevel(const PointF3& velocity, float scale, float thrust, bool flying);
    // Level flight at full throttle, in pixels per tick at scale 1.
    static constexpr float FULL_SPEED = 7;
    // The thrust (`acc`) of an undamaged plane at full throttle in the air.
    static constexpr float FULL_THRUST = 0.093f;
    static constexpr float MIN_RATE = 0.65f, MAX_RATE = 1.5f;

    std::unique_ptr<QAudio> m_audio;
    std::unique_ptr<QMusic> m_music;
    std::optional<QSoundInstance> m_engineSound;
    // The engine's volume as last set, and its fade-out: the seconds left
    // (0: none), the volume it started from, and whether it ends in a pause.
    float m_engineVolume = 0;
    float m_engineFadeLeft = 0;
    float m_engineFadeFrom = 0;
    bool m_pauseEngineWhenSilent = false;
    std::optional<QSoundInstance> m_ambience;
    float m_ambienceVolume = 0;
    bool m_foreground = true;
    std::unordered_map<std::string, QSound> m_sounds;

private:
    void setEngineVolume(float volume);
    // Starts the fade-out from the volume now set, unless one runs already.
    void fadeEngineOut();

    const SkyfrayEngine& m_engine;
    QSettings* m_settings = nullptr;
    // The pitches of the world's sounds: dice of their own, seeded the same
    // in every run, so that a run repeats exactly and the flight's own dice
    // (the shared generator) fall as they would in silence.
    QRandom m_pitchDice{PITCH_SEED};
};
