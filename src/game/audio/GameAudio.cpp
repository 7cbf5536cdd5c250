#include "game/audio/GameAudio.h"

#include <algorithm>
#include <cmath>

#include "framework/audio/QAudioSource.h"
#include "framework/shell/QSettings.h"
#include "game/objects/AirplaneObj.h"
#include "game/world/SkyfrayEngine.h"

GameAudio::~GameAudio() = default;

void GameAudio::onCreated(QContext& context, QSettings* settings) {
    m_audio = std::make_unique<QAudio>(context);
    m_music = std::make_unique<QMusic>(context);
    m_settings = settings;
    m_audio->setEnabled(!settings || settings->getInt(SkyfrayEngine::KEY_SOUNDS, 1) != 0);
}

GameAudio::StereoVolumes GameAudio::placement(float x, float viewLeft, float screenWidth) {
    // Measured from the middle of the view, so that what is in front of the
    // player's eyes sounds in front of them.
    const float a = 0.25f * screenWidth, centre = viewLeft + 0.5f * screenWidth;
    StereoVolumes v;
    v.left = std::min(1.0f, 2 * a / (a + std::fabs(x - (centre - a))));
    v.right = std::min(1.0f, 2 * a / (a + std::fabs(x - (centre + a))));
    return v;
}

GameAudio::EngineLevel GameAudio::engineLevel(const PointF3& velocity, float scale, float thrust, bool flying) {
    if (!flying) return {0, 0};
    const float speed = std::hypot(velocity.x, velocity.y) / scale;
    const float s = std::min(speed / FULL_SPEED, 1.3f);
    // y grows downward: the share of the speed that goes down (dive) or up (climb).
    const float down = speed > 0.01f ? velocity.y / scale / speed : 0;
    const float dive = std::max(0.0f, down) * s, climb = std::max(0.0f, -down) * s;
    const float t = std::clamp(thrust, 0.0f, 1.0f);
    // The throttle and the airspeed wind the engine up; a dive spins the
    // propeller faster still, while a climb drags it down and makes it work.
    const float rate = 0.72f + 0.22f * t + 0.3f * s + 0.25f * dive - 0.12f * climb;
    const float volume = 0.12f + 0.2f * t + 0.08f * s + 0.08f * climb * t;
    return {std::clamp(rate, MIN_RATE, MAX_RATE), std::min(volume, 0.5f)};
}

void GameAudio::playSound(const std::string& soundName, Obj* obj, bool cache) {
    if (!isAudioEnabled()) return;
    float pitch = 1;
    if (obj) {
        const int steps = 100;
        pitch += PITCH_SPREAD * static_cast<float>(m_pitchDice.next(2 * steps + 1) - steps) / steps;
    }
    StereoVolumes v;
    if (obj) v = placement(obj->pos().x, m_engine.camera().m_x, static_cast<float>(m_engine.screenSize().width));
    const QSound* sound = nullptr;
    std::optional<QSound> loaded;
    if (auto found = m_sounds.find(soundName); found != m_sounds.end()) {
        sound = &found->second;
    } else {
        loaded = m_audio->loadSound("sounds/" + soundName);
        if (!loaded) return;
        sound = cache ? &m_sounds.emplace(soundName, std::move(*loaded)).first->second : &*loaded;
    }
    m_audio->playSound(sound, v.left, v.right, 0, QAudio::PlayMode::Once, pitch);
}

void GameAudio::adjustAmbience(bool wanted, float secs) {
    if (!m_audio) return;
    const float step = secs / AMBIENCE_FADE * AMBIENCE_VOLUME;
    m_ambienceVolume = wanted && isAudioEnabled() ? std::min(AMBIENCE_VOLUME, m_ambienceVolume + step)
                                                  : std::max(0.0f, m_ambienceVolume - step);
    if (m_ambienceVolume <= 0) {
        if (m_ambience) m_audio->stopSound(*m_ambience);
        m_ambience.reset();
        return;
    }
    if (!m_ambience) {
        std::optional<QSound> loop = m_audio->loadSound(AMBIENCE);
        m_ambience = m_audio->playSound(loop ? &*loop : nullptr, 0, 0, 0, QAudio::PlayMode::Loop);
        if (!m_ambience) return;
    }
    if (!m_ambience->src) return;
    // The screens pause every sound when they open; this one plays on,
    // unless the whole application is away.
    if (!m_foreground) {
        m_ambience->src->pause();
        return;
    }
    if (wanted && !m_ambience->src->isPlaying()) m_ambience->src->unPause();
    m_audio->setVolume(*m_ambience, m_ambienceVolume, m_ambienceVolume);
}

void GameAudio::adjustSounds() {
    if (!isAudioEnabled()) return;
    if (!m_engineSound) {
        std::optional<QSound> loop = m_audio->loadSound(ENGINE_SOUND);
        m_engineSound = m_audio->playSound(loop ? &*loop : nullptr, 0, 0, 100, QAudio::PlayMode::Loop);
        if (!m_engineSound) return;
    }
    const AirplaneObj* player = m_engine.playerPlane();
    if (!player) return;
    const EngineLevel level = engineLevel(player->speed, m_engine.worldScale(), player->acc / FULL_THRUST,
                                          m_engine.mode() == SkyfrayEngine::Mode::Play);
    m_audio->setRate(*m_engineSound, level.rate);
    // The flight's end lets the engine die away rather than cut off.
    if (level.volume <= 0) {
        fadeEngineOut();
        return;
    }
    m_engineFadeLeft = 0;
    setEngineVolume(level.volume);
}

void GameAudio::setEngineVolume(float volume) {
    m_engineVolume = volume;
    if (m_engineSound) m_audio->setVolume(*m_engineSound, volume, volume);
}

void GameAudio::fadeEngineOut() {
    if (m_engineFadeLeft > 0) return;
    m_engineFadeFrom = m_engineVolume;
    m_engineFadeLeft = m_engineVolume > 0 ? ENGINE_FADE : 0;
    if (m_engineFadeLeft <= 0 && m_pauseEngineWhenSilent && m_engineSound && m_engineSound->src)
        m_engineSound->src->pause();
}

void GameAudio::fadeSounds(float secs) {
    if (!m_audio || m_engineFadeLeft <= 0) return;
    m_engineFadeLeft = std::max(0.0f, m_engineFadeLeft - secs);
    setEngineVolume(m_engineFadeFrom * m_engineFadeLeft / ENGINE_FADE);
    if (m_engineFadeLeft <= 0 && m_pauseEngineWhenSilent && m_engineSound && m_engineSound->src)
        m_engineSound->src->pause();
}

void GameAudio::startAudio() {
    if (!m_audio) return;
    m_pauseEngineWhenSilent = false;
    m_audio->resume();
    adjustSounds();
}

void GameAudio::stopAudio() {
    if (!m_audio) return;
    // The engine plays on while it fades; every other sound stops now.
    QAudioSource* engine = m_engineSound ? m_engineSound->src.get() : nullptr;
    const bool engineHeard = engine && engine->isPlaying() && m_engineVolume > 0;
    m_audio->pause(engineHeard ? engine : nullptr);
    m_pauseEngineWhenSilent = true;
    if (engineHeard) fadeEngineOut();
    // The airfield plays on under the screens, without a gap.
    if (m_ambience && m_ambience->src && m_foreground) m_ambience->src->unPause();
}

void GameAudio::setAudioEnabled(bool enabled) {
    if (!m_audio) return;
    m_audio->setEnabled(enabled);
    if (m_settings) m_settings->setInt(SkyfrayEngine::KEY_SOUNDS, enabled ? 1 : 0);
    if (!enabled && m_engineSound) {
        m_audio->stopSound(*m_engineSound);
        m_engineSound.reset();
        m_engineVolume = m_engineFadeLeft = 0;
    }
    if (!enabled && m_ambience) {
        m_audio->stopSound(*m_ambience);
        m_ambience.reset();
        m_ambienceVolume = 0;
    }
    // The track stops either way; switching on again leaves it off until the
    // next playMusic(true) starts it.
    m_music->stop();
}

void GameAudio::playMusic(bool play) {
    if (!m_music) return;
    if (!play) {
        if (m_music->isPlaying()) m_music->pause(1);
        return;
    }
    if (m_engine.playerPlane() || !isAudioEnabled()) return;
    if (!m_music->isLoaded()) {
        m_music->play(MUSIC, true);
    } else if (!m_music->isPlaying()) {
        m_music->resume(1);
    }
}
