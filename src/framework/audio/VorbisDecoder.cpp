/*
 * Decodes Ogg Vorbis data held in memory, either whole into a DecodedSound or bit by bit through a
 * platform::AudioStream. Both ways start in openVorbis, which hands back an open decoder or null
 * with the reason in problem. A VorbisStream then takes the decoder over and closes it when
 * destroyed. Decoding a whole sound runs through a local VorbisStream, so both ways share one read
 * loop.
 */
#include "framework/audio/VorbisDecoder.h"

#include <climits>
#include <cstdlib>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#endif
#define STB_VORBIS_NO_STDIO
#include <stb_vorbis.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
// stb_vorbis leaves one-letter macros behind.
#undef L
#undef C
#undef R

namespace {

constexpr int MAX_CHANNELS = 2;

class VorbisStream : public platform::AudioStream {
public:
    VorbisStream(std::vector<uint8_t> bytes, stb_vorbis* vorbis, int channels, int rate)
        : m_bytes(std::move(bytes)), m_vorbis(vorbis), m_channels(channels), m_rate(rate) {}
    // The body runs before m_bytes is destroyed, so the decoder is closed while its input still
    // exists.
    ~VorbisStream() override { stb_vorbis_close(m_vorbis); }

    int channels() const override { return m_channels; }
    int sampleRate() const override { return m_rate; }
    size_t read(int16_t* out, size_t frames) override {
        size_t done = 0;
        while (done < frames) {
            // stb_vorbis counts the buffer in an int of samples, not frames; the cap keeps want *
            // m_channels within INT_MAX for up to MAX_CHANNELS.
            const size_t want = std::min<size_t>(frames - done, INT_MAX / MAX_CHANNELS);
            const int got = stb_vorbis_get_samples_short_interleaved(m_vorbis, m_channels, out + done * m_channels,
                                                                     static_cast<int>(want * m_channels));
            if (got <= 0) break;
            done += static_cast<size_t>(got);
        }
        return done;
    }
    void rewind() override { stb_vorbis_seek_start(m_vorbis); }

private:
    std::vector<uint8_t> m_bytes;  // stb_vorbis reads from these
    stb_vorbis* m_vorbis;
    int m_channels;
    int m_rate;
};

stb_vorbis* openVorbis(const std::vector<uint8_t>& bytes, std::string& problem) {
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        problem = "Ogg file too large";
        return nullptr;
    }
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!vorbis) {
        problem = "Ogg file that is not Vorbis sound (stb_vorbis error " + std::to_string(error) + ")";
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    // The caller gets only null here, so the decoder must be closed first; info is a copy and
    // stays readable for the message.
    if (info.channels < 1 || info.channels > MAX_CHANNELS || info.sample_rate == 0) {
        stb_vorbis_close(vorbis);
        problem = "Ogg Vorbis sound with " + std::to_string(info.channels) + " channels (one or two play)";
        return nullptr;
    }
    return vorbis;
}

}  // namespace

std::optional<DecodedSound> decodeVorbis(const std::vector<uint8_t>& bytes, std::string& problem) {
    stb_vorbis* vorbis = openVorbis(bytes, problem);
    if (!vorbis) return std::nullopt;
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    // The stream needs no bytes of its own, as the caller's outlive it; it closes the decoder on
    // both returns below.
    VorbisStream stream({}, vorbis, info.channels, static_cast<int>(info.sample_rate));
    DecodedSound sound;
    sound.channels = info.channels;
    sound.sampleRate = static_cast<int>(info.sample_rate);
    // The length in the last page is a hint only: read until the end.
    constexpr size_t PIECE = 4096;
    size_t frames = 0;
    while (true) {
        // Resizing may move the samples, so data() is taken again for each piece. A stereo sound
        // of 10000 frames arrives as 4096, 4096 and 1808; the buffer has grown to 24576 samples by
        // then and is cut to 20000 at the end.
        sound.samples.resize((frames + PIECE) * sound.channels);
        const size_t got = stream.read(sound.samples.data() + frames * sound.channels, PIECE);
        frames += got;
        if (got < PIECE) break;
    }
    sound.samples.resize(frames * sound.channels);
    if (frames == 0) {
        problem = "Ogg Vorbis sound without any samples";
        return std::nullopt;
    }
    return sound;
}

std::unique_ptr<platform::AudioStream> openVorbisStream(std::vector<uint8_t> bytes, std::string& problem) {
    stb_vorbis* vorbis = openVorbis(bytes, problem);
    if (!vorbis) return nullptr;
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    // Moving a vector keeps its buffer in place, so the decoder opened on bytes.data() stays
    // valid; a copy would leave it reading freed memory.
    return std::make_unique<VorbisStream>(std::move(bytes), vorbis, info.channels, static_cast<int>(info.sample_rate));
}
