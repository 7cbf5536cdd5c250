#include "framework/audio/QMusic.h"

#include <algorithm>

#include "framework/audio/QAudioAnchor.h"
#include "framework/audio/QAudioClip.h"
#include "framework/audio/QAudioSource.h"
#include "framework/core/QContext.h"
#include "framework/core/QLog.h"
#include "framework/data/QUtils.h"

QMusic::QMusic(QContext& context) : context(&context) {}

bool QMusic::play(const std::string& name, bool loop) {
    stop();
    const std::string assetName = QUtils::GetAssetName(name);
    std::string problem;
    std::shared_ptr<QAudioClip> clip = QAudioClip::loadStreamed(*context, assetName, problem);
    if (!clip) {
        if (!problem.empty() && m_reportedMissing.insert(assetName).second)
            QLog::problem(assetName, "music", problem + "; no music plays");
        return false;
    }
    musicSource = QAudioAnchor::of(*context).addAudioSource();
    musicSource->setClip(std::move(clip));
    musicSource->setLoop(loop);
    musicSource->setVolume(volume);
    musicSource->play();
    return true;
}

void QMusic::stop() {
    cancelFade();
    if (!musicSource) return;
    musicSource->stop();
    // A stopped track's player is of no more use: it leaves the anchor, so
    // that playing and stopping again and again keeps one music player.
    QAudioAnchor::of(*context).removeAudioSource(musicSource.get());
    musicSource.reset();
}

bool QMusic::isPlaying() const { return musicSource && musicSource->isPlaying(); }

void QMusic::setVolume(float v) {
    volume = v;
    if (musicSource) musicSource->setVolume(v);
}

void QMusic::pause(float fadeTime) {
    if (!musicSource) return;
    if (fadeTime > 0) {
        startFade(0, fadeTime);
    } else {
        cancelFade();
        musicSource->pause();
    }
}

void QMusic::resume(float fadeTime) {
    if (!musicSource) return;
    musicSource->unPause();
    if (fadeTime > 0) {
        musicSource->setVolume(0);
        startFade(volume, fadeTime);
    } else {
        cancelFade();
        musicSource->setVolume(volume);
    }
}

void QMusic::startFade(float endVolume, float fadeTime) {
    // A new fade replaces the one under way: a fade-out still running when
    // the track is resumed would otherwise pause it again at 0.
    cancelFade();
    m_fade = AudioFadeOut::FadeOut(musicSource, endVolume, fadeTime);
    if (QRoutineStarter* shell = context->mono) {
        shell->startCoroutine(m_fade);
        return;
    }
    // No shell to step it (a tool, a test without frames): it ends at once.
    for (int i = 0; i < 3 && m_fade->step(fadeTime); ++i) {
    }
}

void QMusic::cancelFade() {
    if (m_fade) m_fade->cancel();
    m_fade.reset();
}

std::shared_ptr<QMusic::AudioFadeOut> QMusic::AudioFadeOut::FadeOut(std::shared_ptr<QAudioSource> player,
                                                                    float endVolume, float fadeTime) {
    auto fade = std::make_shared<AudioFadeOut>();
    fade->m_player = std::move(player);
    fade->m_endVolume = endVolume;
    fade->m_fadeTime = fadeTime;
    return fade;
}

bool QMusic::AudioFadeOut::step(float frameSeconds) {
    QAudioSource& player = *m_player;
    if (!m_started) {
        m_start = player.volume();
        m_started = true;
    }
    const float volume = player.volume();
    if (volume == m_endVolume) {
        if (volume == 0) player.pause();
        return false;
    }
    // Toward endVolume from the side the fade started on, never past it.
    const float step = (m_endVolume - m_start) * frameSeconds / m_fadeTime;
    float next = volume + step;
    if (step == 0 || (m_endVolume > m_start ? next > m_endVolume : next < m_endVolume)) next = m_endVolume;
    player.setVolume(next);
    return true;
}
