#pragma once

#include <optional>
#include <set>
#include <string>

#include "framework/audio/QSound.h"

class QAudioSource;
class QContext;

// Sound effects and looping sounds on the anchor's players.
class QAudio {
public:
    enum class PlayMode {
        Normal = 0,  // once, on a player of its own
        Loop = 1,    // repeatedly, on a player of its own
        Once = 2,    // fire and forget, on the shared player
    };

    explicit QAudio(QContext& context);

    // The clip of `name` (its extension dropped); nothing when there is none.
    // A name that finds nothing is said in the log the first time.
    std::optional<QSound> loadSound(const std::string& name);
    // Nothing plays when the sound has no clip or the audio is disabled.
    // `Once` returns nothing: the anchor's first player (added when there is
    // none) plays the clip on top of whatever it plays, its channels at the
    // two volumes. `Normal` and `Loop` return the new player's instance.
    // `priority` has no effect. `pitch` is the speed it plays at (1: its own).
    std::optional<QSoundInstance> playSound(const QSound* sound, float volumeLeft, float volumeRight, int priority,
                                            PlayMode mode, float pitch = 1);
    // Volume (left + right) / 2, and when that is above 0 the stereo pan
    // that puts the louder channel on its own side: (right - left) / (left + right).
    void setVolume(QSoundInstance& si, float volumeLeft, float volumeRight);
    void setRate(QSoundInstance& si, float rate);
    // Stops the player, takes it off the anchor and empties `si`.
    void stopSound(QSoundInstance& si);

    void setEnabled(bool e) { enabled = e; }
    bool isEnabled() const { return enabled; }
    // Every player of the anchor: effects, loops and music alike; all but
    // `keep` (may be null), which plays on.
    void pause(const QAudioSource* keep = nullptr);
    void resume();

    QContext* mContext;
    bool enabled = true;

private:
    std::set<std::string, std::less<>> m_reportedMissing;
};
