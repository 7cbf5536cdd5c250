/*
 * Drives one player of the audio device through a handle created with the object and destroyed
 * with it. Each operation looks the device up by the session stored at construction and does
 * nothing when there is none. Loop, volume, pan and pitch are also kept here, so they can be read
 * back without asking the device.
 */
#include "framework/audio/QAudioSource.h"

#include <algorithm>

#include "framework/audio/QAudioClip.h"
#include "framework/core/QContext.h"

QAudioSource::QAudioSource(QContext& context) : m_context(context), m_session(context.audioSession()) {
    // Without a device the handle stays 0, and no later call uses it unless the lookup yields a
    // device.
    if (platform::AudioDevice* d = device()) m_handle = d->createPlayer();
}

QAudioSource::~QAudioSource() {
    if (platform::AudioDevice* d = device()) d->destroyPlayer(m_handle);
}

platform::AudioDevice* QAudioSource::device() const { return m_context.audioDevice(m_session); }

void QAudioSource::setClip(std::shared_ptr<QAudioClip> clip) {
    m_clip = std::move(clip);
    // A null clip is passed on as handle 0.
    if (platform::AudioDevice* d = device()) d->setClip(m_handle, m_clip ? m_clip->handle() : 0);
}

void QAudioSource::setLoop(bool loop) {
    m_loop = loop;
    if (platform::AudioDevice* d = device()) d->setLooping(m_handle, loop);
}

void QAudioSource::setVolume(float volume) {
    // The clamped value is what volume() returns: setting 1.5 reads back as 1.
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    if (platform::AudioDevice* d = device()) d->setVolume(m_handle, m_volume);
}

void QAudioSource::setPanStereo(float pan) {
    m_pan = std::clamp(pan, -1.0f, 1.0f);
    if (platform::AudioDevice* d = device()) d->setPan(m_handle, m_pan);
}

void QAudioSource::setPitch(float pitch) {
    m_pitch = pitch;
    if (platform::AudioDevice* d = device()) d->setPitch(m_handle, pitch);
}

void QAudioSource::play() {
    if (platform::AudioDevice* d = device()) d->play(m_handle);
}

void QAudioSource::playOneShot(const QAudioClip& clip, float volumeLeft, float volumeRight, float pitch) {
    // Leaves the player's own clip, volume, pan and pitch fields as they were.
    if (platform::AudioDevice* d = device()) d->playOneShot(m_handle, clip.handle(), volumeLeft, volumeRight, pitch);
}

void QAudioSource::stop() {
    if (platform::AudioDevice* d = device()) d->stop(m_handle);
}

void QAudioSource::pause() {
    if (platform::AudioDevice* d = device()) d->pause(m_handle);
}

void QAudioSource::unPause() {
    if (platform::AudioDevice* d = device()) d->resume(m_handle);
}

bool QAudioSource::isPlaying() const {
    platform::AudioDevice* d = device();
    return d && d->isPlaying(m_handle);
}
