/*
 * Turns float samples into the bytes of an Ogg Vorbis or 16-bit WAV file, and writes byte vectors
 * to disk. On the Vorbis path, blocks of samples go into the encoder, packets come out, an Ogg
 * stream gathers them, and each finished page is appended to the result. Both encoders work wholly
 * in memory, so saving is a separate step for the caller.
 */
#include "OggVorbis.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int SERIAL_NUMBER = 0x536b7966;  // "Skyf"
constexpr int BLOCK_FRAMES = 1024;

void appendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> encodeOggVorbis(const Sound& sound, float quality) {
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    // A rate, channel count or quality the encoder refuses ends in an empty vector; only `info`
    // exists so far, so it alone is cleared.
    if (vorbis_encode_init_vbr(&info, sound.channels, sound.rate, quality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, SERIAL_NUMBER);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Flush, unlike pageout, emits pages that are not yet full, so the audio begins on a fresh
    // page after the headers.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

    const size_t frames = sound.frames();
    bool ended = false;
    for (size_t at = 0; !ended;) {
        // 2500 frames go in as 1024, 1024 and 452; the next round has n = 0, which tells the
        // encoder that the input is over.
        const size_t n = std::min<size_t>(BLOCK_FRAMES, frames - at);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < sound.channels; ++c)
                    buffer[c][i] = std::clamp(sound.samples[(at + i) * sound.channels + c], -1.0f, 1.0f);
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            at += n;
        }
        // The encoder holds samples back until a block is complete, so one write may yield no
        // block or several.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    appendPage(out, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing writes out what is still buffered, so a full disk may show only here.
    if (std::fclose(file) != 0) ok = false;
    return ok;
}

std::vector<uint8_t> encodeWav(const Sound& sound) {
    std::vector<uint8_t> out;
    auto put = [&out](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    const uint32_t dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);
    out = {'R', 'I', 'F', 'F'};
    // The size leaves out the first 8 bytes: 100 samples make 200 data bytes, so 236 is stored for
    // a 244-byte file.
    put(36 + dataBytes, 4);
    for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<uint8_t>(c));
    put(16, 4);
    put(1, 2);
    put(sound.channels, 2);
    put(sound.rate, 4);
    put(sound.rate * sound.channels * 2, 4);
    put(sound.channels * 2, 2);
    put(16, 2);
    for (char c : std::string("data")) out.push_back(static_cast<uint8_t>(c));
    put(dataBytes, 4);
    for (float s : sound.samples)
        put(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))), 2);
    return out;
}
