#pragma once

#include <memory>

class QAudioClip;
class QAudioSource;

// A loaded effect.
struct QSound {
    std::shared_ptr<QAudioClip> clip;
};

// One sound playing on a player of its own (a loop, or a sound that can be
// stopped); `src` is null once it has been stopped.
struct QSoundInstance {
    std::shared_ptr<QAudioSource> src;
};
