#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "framework/audio/QAudioAnchor.h"
#include "framework/geometry/QSize.h"
#include "platform/host.h"

class MainScript;
class QDeviceInfo;

// The one context of the process: the configuration map, the platform's
// services and the cached display size.
class QContext {
public:
    static QContext& instance();
    static QContext& getInstance() { return instance(); }

    // Hands the host's services to the framework. Also forgets the cached
    // display size and every audio player, so a test can attach a new host.
    void attach(const platform::Platform& services);
    // How many times services were attached: what was read from the
    // content of an earlier attachment may be stale.
    uint64_t attachments() const { return m_attachments; }
    const platform::Platform& platform() const { return m_platform; }
    platform::Host& host() const { return *m_platform.host; }

    std::optional<std::string> getConfiguration(const std::string& id) const;
    // The screen size, read from the host on the first call and cached: a
    // later change of the screen size is not seen.
    QSize size();
    QDeviceInfo getDeviceInfo() const;
    std::string version() const;

    // The audio device, or null when there is none. Clips and players remember
    // the session they were made in and leave the device alone once another
    // platform has been attached (the old device may be gone by then).
    platform::AudioDevice* audioDevice() const { return m_platform.audio; }
    platform::AudioDevice* audioDevice(uint32_t session) const {
        return session == m_audioSession ? m_platform.audio : nullptr;
    }
    uint32_t audioSession() const { return m_audioSession; }

    // Fields in the order the shell fills them.
    std::map<std::string, std::string> resources;
    // The anchor object every audio player lives on.
    QAudioAnchor gameObj{*this};
    MainScript* mono = nullptr;
    QSize displaySize;
    bool initSize = true;

private:
    QContext() = default;

    platform::Platform m_platform;
    uint64_t m_attachments = 0;
    uint32_t m_audioSession = 0;
};
