#include "game/audio/GameAudio.h"

#include <algorithm>
#include <cmath>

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

GameAudio::EngineLevel GameAudio::engineLevel(const PointF3& velocity, float scale, bool flying) {
    float rate = std::min((std::fabs(velocity.x) + std::fabs(velocity.y)) * 0.1f / scale + 0.8f, 1.1f);
    if (!flying) rate = 0;
    return {rate, 0.3f * rate};
}

void GameAudio::playSound(const std::string& soundName, Obj* obj, bool cache) {
    if (!isAudioEnabled()) return;
    StereoVolumes v;
    if (obj) v = placement(obj->pos().x, m_engine.m_camera.m_x, static_cast<float>(m_engine.m_size.width));
    const QSound* sound = nullptr;
    std::optional<QSound> loaded;
    if (auto found = m_sounds.find(soundName); found != m_sounds.end()) {
        sound = &found->second;
    } else {
        loaded = m_audio->loadSound("sounds/" + soundName);
        if (!loaded) return;
        sound = cache ? &m_sounds.emplace(soundName, std::move(*loaded)).first->second : &*loaded;
    }
    m_audio->playSound(sound, v.left, v.right, 0, QAudio::PlayMode::Once);
}

void GameAudio::adjustSounds() {
    if (!isAudioEnabled()) return;
    if (!m_engineSound) {
        std::optional<QSound> loop = m_audio->loadSound(ENGINE_SOUND);
        m_engineSound = m_audio->playSound(loop ? &*loop : nullptr, 0, 0, 100, QAudio::PlayMode::Loop);
        if (!m_engineSound) return;
    }
    const AirplaneObj* player = m_engine.m_player;
    if (!player) return;
    const EngineLevel level =
        engineLevel(player->speed, m_engine.m_scale, m_engine.mode() == SkyfrayEngine::Mode::Play);
    m_audio->setRate(*m_engineSound, level.rate);
    m_audio->setVolume(*m_engineSound, level.volume, level.volume);
}

void GameAudio::startAudio() {
    if (!m_audio) return;
    m_audio->resume();
    adjustSounds();
}

void GameAudio::stopAudio() {
    if (m_audio) m_audio->pause();
}

void GameAudio::setAudioEnabled(bool enabled) {
    if (!m_audio) return;
    m_audio->setEnabled(enabled);
    if (m_settings) m_settings->setInt(SkyfrayEngine::KEY_SOUNDS, enabled ? 1 : 0);
    if (!enabled && m_engineSound) {
        m_audio->stopSound(*m_engineSound);
        m_engineSound.reset();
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
    if (m_engine.m_player || !isAudioEnabled()) return;
    if (!m_music->isLoaded()) {
        m_music->play(MUSIC, true);
    } else if (!m_music->isPlaying()) {
        m_music->resume(1);
    }
}
