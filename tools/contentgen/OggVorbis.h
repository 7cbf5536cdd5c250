#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Sound as the synthesisers make it: floats in -1 ... 1, channels
// interleaved.
struct Sound {
    int rate = 22050;
    int channels = 1;
    std::vector<float> samples;

    size_t frames() const { return samples.size() / channels; }
};

// Encodes with libvorbis at the given quality (-0.1 ... 1). The stream's
// serial number is fixed, so the same sound always gives the same bytes.
std::vector<uint8_t> encodeOggVorbis(const Sound& sound, float quality);

bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// 16-bit PCM WAV, for listening to a sound outside the game.
std::vector<uint8_t> encodeWav(const Sound& sound);
