/*
 * Builds a mono 16-bit PCM WAV file in memory, a 44-byte header followed by sine samples.
 */
#include <cmath>
#include <cstdint>
#include <string>

#include "support/FakeAudioDevice.h"

namespace {

void put(std::string& out, uint32_t value, int bytes) {
    // Lowest byte first, as RIFF wants: 16 in 4 bytes gives 10 00 00 00 in hex.
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

}  // namespace

std::string toneWav(float frequency, float seconds, float amplitude, int rate) {
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    std::string out = "RIFF";
    // Counts what follows this field: 100 frames give 36 + 200 = 236.
    put(out, 36 + frames * 2, 4);
    out += "WAVEfmt ";
    put(out, 16, 4);
    put(out, 1, 2);
    put(out, 1, 2);
    put(out, rate, 4);
    put(out, rate * 2, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out += "data";
    put(out, frames * 2, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        const double v = amplitude * std::sin(2 * M_PI * frequency * i / rate);
        put(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767))), 2);
    }
    return out;
}
