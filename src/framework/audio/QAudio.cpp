/*
 * Turns sound names into clips and plays them on the players kept by the context's anchor. A sound
 * is loaded first and then passed to playSound, which either layers it on the anchor's first
 * player or gives it a new player and hands that back. Only such an instance can later be
 * re-volumed, re-pitched or stopped on its own, while pause and resume walk the anchor's whole
 * list.
 */
#include "framework/audio/QAudio.h"

#include "framework/audio/QAudioAnchor.h"
#include "framework/audio/QAudioClip.h"
#include "framework/audio/QAudioSource.h"
#include "framework/core/QContext.h"
#include "framework/core/QLog.h"
#include "framework/data/QUtils.h"

QAudio::QAudio(QContext& context) : mContext(&context) {}

std::optional<QSound> QAudio::loadSound(const std::string& name) {
    // Leaves before the lookup, so a missing device is not logged as a missing sound.
    if (!mContext->audioDevice()) return std::nullopt;
    const std::string assetName = QUtils::GetAssetName(name);
    std::string problem;
    std::shared_ptr<QAudioClip> clip = QAudioClip::load(*mContext, assetName, problem);
    if (!clip) {
        // Looked up again next time (nothing is cached), but said only once.
        if (m_reportedMissing.insert(assetName).second) QLog::problem(assetName, "sound", problem + "; nothing plays");
        return std::nullopt;
    }
    return QSound{std::move(clip)};
}

std::optional<QSoundInstance> QAudio::playSound(const QSound* sound, float volumeLeft, float volumeRight, int,
                                                PlayMode mode, float pitch) {
    if (!sound || !sound->clip || !enabled) return std::nullopt;
    QAudioAnchor& anchor = QAudioAnchor::of(*mContext);
    if (mode == PlayMode::Once) {
        QAudioSource* shared = anchor.getAudioSource();
        if (!shared) shared = anchor.addAudioSource().get();
        shared->playOneShot(*sound->clip, volumeLeft, volumeRight, pitch);
        return std::nullopt;
    }
    QSoundInstance instance{anchor.addAudioSource()};
    instance.src->setClip(sound->clip);
    instance.src->setLoop(mode == PlayMode::Loop);
    instance.src->setPitch(pitch);
    // Clip, loop, pitch and volume are all set before play, so the sound starts with its final
    // settings.
    setVolume(instance, volumeLeft, volumeRight);
    instance.src->play();
    return instance;
}

void QAudio::setVolume(QSoundInstance& si, float volumeLeft, float volumeRight) {
    if (!si.src) return;
    // Left 0.5 and right 1 give volume 0.75 and pan 1 - 0.5 / 0.75, about 0.33 to the right. At
    // volume 0 the division is skipped and the pan keeps its last value.
    const float v = (volumeLeft + volumeRight) / 2;
    si.src->setVolume(v);
    if (v > 0) si.src->setPanStereo(1 - volumeLeft / v);
}

void QAudio::setRate(QSoundInstance& si, float rate) {
    if (si.src) si.src->setPitch(rate);
}

void QAudio::stopSound(QSoundInstance& si) {
    if (!si.src) return;
    si.src->stop();
    // The anchor finds the player by its address, so the instance lets go of it only afterwards.
    QAudioAnchor::of(*mContext).removeAudioSource(si.src.get());
    si.src.reset();
}

void QAudio::pause(const QAudioSource* keep) {
    for (const auto& source : QAudioAnchor::of(*mContext).audioSources())
        if (source.get() != keep) source->pause();
}

void QAudio::resume() {
    for (const auto& source : QAudioAnchor::of(*mContext).audioSources()) source->unPause();
}
