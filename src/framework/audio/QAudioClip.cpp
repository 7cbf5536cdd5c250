/*
 * Makes device clips out of packaged sounds. Both loaders fetch the bytes from the content store
 * and then hand the device either all the samples or a stream to read from. The resulting clip
 * owns the device handle and remembers the audio session it was made in, which its destructor uses
 * to find the device again.
 */
#include "framework/audio/QAudioClip.h"

#include "framework/audio/SoundDecoder.h"
#include "framework/core/QContext.h"

namespace {

std::optional<std::vector<uint8_t>> soundBytes(QContext& context, std::string_view assetName, std::string& problem) {
    const platform::ContentStore* content = context.platform().content;
    std::optional<std::vector<uint8_t>> bytes;
    if (content) bytes = content->load(assetName, platform::AssetKind::Audio);
    // A missing content store gives the same reason as a missing file.
    if (!bytes) problem = "no such sound";
    return bytes;
}

}  // namespace

std::shared_ptr<QAudioClip> QAudioClip::load(QContext& context, std::string_view assetName, std::string& problem) {
    platform::AudioDevice* device = context.audioDevice();
    // `problem` stays untouched here, so a caller can tell having no device from a sound that
    // failed to load.
    if (!device) return nullptr;
    auto bytes = soundBytes(context, assetName, problem);
    if (!bytes) return nullptr;
    auto sound = decodeSound(*bytes, problem);
    if (!sound) return nullptr;
    const platform::AudioClipHandle handle =
        device->createClip(sound->samples.data(), sound->frames(), sound->channels, sound->sampleRate);
    if (!handle) {
        problem = "the audio device cannot take it";
        return nullptr;
    }
    return std::make_shared<QAudioClip>(context, handle);
}

std::shared_ptr<QAudioClip> QAudioClip::loadStreamed(QContext& context, std::string_view assetName,
                                                     std::string& problem) {
    platform::AudioDevice* device = context.audioDevice();
    if (!device) return nullptr;
    auto bytes = soundBytes(context, assetName, problem);
    if (!bytes) return nullptr;
    // The bytes are moved into the stream, since it goes on reading them after this function
    // returns.
    auto stream = openSoundStream(std::move(*bytes), problem);
    if (!stream) return nullptr;
    const platform::AudioClipHandle handle = device->createStreamedClip(std::move(stream));
    if (!handle) {
        problem = "the audio device cannot take it";
        return nullptr;
    }
    return std::make_shared<QAudioClip>(context, handle);
}

QAudioClip::QAudioClip(QContext& context, platform::AudioClipHandle handle)
    : m_context(context), m_session(context.audioSession()), m_handle(handle) {}

QAudioClip::~QAudioClip() {
    // Asked for by the clip's own session rather than the current one, because a handle means
    // something only to the device that issued it.
    if (platform::AudioDevice* device = m_context.audioDevice(m_session)) device->destroyClip(m_handle);
}
