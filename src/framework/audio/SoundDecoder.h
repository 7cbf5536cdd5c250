#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"

// A sound decoded whole: interleaved signed 16-bit samples.
struct DecodedSound {
    int channels = 0;
    int sampleRate = 0;
    std::vector<int16_t> samples;

    size_t frames() const { return channels ? samples.size() / channels : 0; }
};

// The packaged sound formats: Ogg Vorbis and WAV (16- or 8-bit PCM, one or
// two channels). A file that is neither gives nothing and the reason in
// `problem`.
std::optional<DecodedSound> decodeSound(const std::vector<uint8_t>& bytes, std::string& problem);

// The same, read a piece at a time while it plays: Ogg Vorbis is decoded as
// it goes (a long music track never sits in memory whole), WAV is decoded
// at once.
std::unique_ptr<platform::AudioStream> openSoundStream(std::vector<uint8_t> bytes, std::string& problem);
