#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/host.h"

class QContext;

// A sound the audio device holds: decoded whole (effects, loops) or read
// as it plays (music). Freed in the device with its last owner.
class QAudioClip {
public:
    // The packaged sound with this asset name; null when there is no audio
    // device, or with the reason in `problem` when there is no such sound or
    // it cannot be decoded.
    static std::shared_ptr<QAudioClip> load(QContext& context, std::string_view assetName, std::string& problem);
    static std::shared_ptr<QAudioClip> loadStreamed(QContext& context, std::string_view assetName,
                                                    std::string& problem);

    QAudioClip(QContext& context, platform::AudioClipHandle handle);
    ~QAudioClip();
    QAudioClip(const QAudioClip&) = delete;
    QAudioClip& operator=(const QAudioClip&) = delete;

    platform::AudioClipHandle handle() const { return m_handle; }

private:
    QContext& m_context;
    uint32_t m_session;
    platform::AudioClipHandle m_handle;
};
