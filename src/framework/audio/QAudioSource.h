#pragma once

#include <cstdint>
#include <memory>

#include "platform/host.h"

class QAudioClip;
class QContext;

// One audio player on the anchor object: a clip, its loop flag, volume,
// stereo pan and pitch, and the one-shots played on top of it. Without an
// audio device every operation does nothing and nothing is playing.
class QAudioSource {
public:
    explicit QAudioSource(QContext& context);
    ~QAudioSource();
    QAudioSource(const QAudioSource&) = delete;
    QAudioSource& operator=(const QAudioSource&) = delete;

    void setClip(std::shared_ptr<QAudioClip> clip);
    const std::shared_ptr<QAudioClip>& clip() const { return m_clip; }
    void setLoop(bool loop);
    bool loop() const { return m_loop; }
    // 0 ... 1.
    void setVolume(float volume);
    float volume() const { return m_volume; }
    // -1 full left ... +1 full right.
    void setPanStereo(float pan);
    float panStereo() const { return m_pan; }
    void setPitch(float pitch);
    float pitch() const { return m_pitch; }

    void play();
    // The clip once, on top of whatever plays, at its own channel volumes
    // and pitch.
    void playOneShot(const QAudioClip& clip, float volumeLeft, float volumeRight, float pitch = 1);
    void stop();
    void pause();
    void unPause();
    bool isPlaying() const;

private:
    platform::AudioDevice* device() const;

    QContext& m_context;
    uint32_t m_session;
    platform::AudioPlayerHandle m_handle = 0;
    std::shared_ptr<QAudioClip> m_clip;
    bool m_loop = false;
    float m_volume = 1;
    float m_pan = 0;
    float m_pitch = 1;
};
