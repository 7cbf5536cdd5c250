#pragma once

#include <memory>
#include <set>
#include <string>

#include "framework/core/QRoutine.h"

class QAudioSource;
class QContext;

// The music track: one streamed, usually looping, player on the anchor,
// with fades run by the shell once a frame.
class QMusic {
public:
    explicit QMusic(QContext& context);

    // Stops what plays, then starts the track of `name` (extension dropped)
    // on a new player; false when there is no such track (said in the log
    // the first time).
    bool play(const std::string& name, bool loop);
    // Stops the track and forgets it.
    void stop();
    bool isLoaded() const { return musicSource != nullptr; }
    bool isPlaying() const;
    // The level the track plays at and `resume` fades back to.
    void setVolume(float volume);
    // fadeTime > 0: down to 0 over that many seconds, then paused.
    void pause(float fadeTime = 0);
    // fadeTime > 0: from 0 up to `volume` over that many seconds.
    void resume(float fadeTime = 0);

    // The fade routine: the player's volume moves from where it is to
    // `endVolume` over `fadeTime` seconds of frames; at 0 the player pauses.
    class AudioFadeOut : public QRoutine {
    public:
        static std::shared_ptr<AudioFadeOut> FadeOut(std::shared_ptr<QAudioSource> player, float endVolume,
                                                     float fadeTime);
        bool step(float frameSeconds) override;

    private:
        std::shared_ptr<QAudioSource> m_player;
        float m_endVolume = 0;
        float m_fadeTime = 1;
        float m_start = 0;
        bool m_started = false;
    };

    QContext* context;
    std::shared_ptr<QAudioSource> musicSource;
    float volume = 1;

private:
    void startFade(float endVolume, float fadeTime);
    void cancelFade();

    std::shared_ptr<AudioFadeOut> m_fade;
    std::set<std::string> m_reportedMissing;
};
