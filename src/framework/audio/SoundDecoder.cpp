/*
 * Recognises a packaged sound by its first bytes and turns it into 16-bit samples, either whole or
 * as a stream. Ogg data goes to the Vorbis decoder, while WAV is parsed here chunk by chunk. A
 * streamed WAV is first decoded whole and then served from memory by DecodedStream, so both
 * formats look the same to the audio device.
 */
#include "framework/audio/SoundDecoder.h"

#include <cstring>

#include "framework/audio/VorbisDecoder.h"

namespace {

// Little-endian, at most 4 bytes: starting from the last byte, 44 AC (hex) becomes AC44, which is
// 44100.
uint32_t readLe(const uint8_t* p, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

bool isOgg(const std::vector<uint8_t>& bytes) { return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0; }

bool isWav(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

std::optional<DecodedSound> decodeWav(const std::vector<uint8_t>& bytes, std::string& problem) {
    int format = 0, channels = 0, rate = 0, bits = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t at = 12;
    // Chunks may come in any order, since samples are converted only after the walk. Unknown ones
    // are skipped by their size.
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        const size_t size = readLe(chunk + 4, 4);
        const size_t body = at + 8;
        const size_t available = bytes.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && available >= 16) {
            format = static_cast<int>(readLe(chunk + 8, 2));
            channels = static_cast<int>(readLe(chunk + 10, 2));
            rate = static_cast<int>(readLe(chunk + 12, 4));
            bits = static_cast<int>(readLe(chunk + 22, 2));
            // The extensible form names its sample format in the first two
            // bytes of its sub-format.
            if (format == 0xfffe && size >= 40 && available >= 40) format = static_cast<int>(readLe(chunk + 32, 2));
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = bytes.data() + body;
            // A recorder that stopped early leaves the size too large.
            dataSize = std::min(size, available);
        }
        if (size > available) break;
        // Chunks are padded to an even length: a size of 5 moves on by 6 bytes.
        at = body + size + (size & 1);
    }
    // A rate too large for an int turns negative in the cast above and is refused here as well.
    if (format != 1 || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) || rate <= 0 || rate > 192000) {
        problem = "WAV that is not 8- or 16-bit PCM in one or two channels";
        return std::nullopt;
    }
    if (!data) {
        problem = "WAV without sound data";
        return std::nullopt;
    }
    DecodedSound sound;
    sound.channels = channels;
    sound.sampleRate = rate;
    const size_t bytesPerFrame = static_cast<size_t>(channels) * (bits / 8);
    // Rounds down, dropping an incomplete last frame: 10 bytes of 16-bit stereo at 4 bytes a frame
    // give 2 frames.
    const size_t frames = dataSize / bytesPerFrame;
    sound.samples.resize(frames * channels);
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -32768, 128 becomes 0
        // and 255 becomes 32512.
        sound.samples[i] = bits == 16 ? static_cast<int16_t>(readLe(data + i * 2, 2))
                                      : static_cast<int16_t>((static_cast<int>(data[i]) - 128) * 256);
    }
    return sound;
}

// A whole decoded sound handed out piece by piece.
class DecodedStream : public platform::AudioStream {
public:
    explicit DecodedStream(DecodedSound sound) : m_sound(std::move(sound)) {}

    int channels() const override { return m_sound.channels; }
    int sampleRate() const override { return m_sound.sampleRate; }
    size_t read(int16_t* out, size_t frames) override {
        // m_at counts frames, not samples, and never passes the end, so the subtraction cannot
        // wrap. With 100 frames and m_at at 90, a request for 32 gives 10 and the next gives 0.
        const size_t n = std::min(frames, m_sound.frames() - m_at);
        std::memcpy(out, m_sound.samples.data() + m_at * m_sound.channels, n * m_sound.channels * sizeof(int16_t));
        m_at += n;
        return n;
    }
    void rewind() override { m_at = 0; }

private:
    DecodedSound m_sound;
    size_t m_at = 0;
};

}  // namespace

std::optional<DecodedSound> decodeSound(const std::vector<uint8_t>& bytes, std::string& problem) {
    if (isOgg(bytes)) return decodeVorbis(bytes, problem);
    if (isWav(bytes)) return decodeWav(bytes, problem);
    problem = "neither Ogg Vorbis nor WAV";
    return std::nullopt;
}

std::unique_ptr<platform::AudioStream> openSoundStream(std::vector<uint8_t> bytes, std::string& problem) {
    // Ogg is taken out here, so the decodeSound call below only meets WAV or reports an unknown
    // format.
    if (isOgg(bytes)) return openVorbisStream(std::move(bytes), problem);
    auto sound = decodeSound(bytes, problem);
    if (!sound) return nullptr;
    return std::make_unique<DecodedStream>(std::move(*sound));
}
