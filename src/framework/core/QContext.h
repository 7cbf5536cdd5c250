#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/geometry/QSize.h"
#include "platform/host.h"

class QDeviceInfo;
class QRoutineStarter;

// The one context of the process: the configuration map, the platform's
// services and the cached display size.
class QContext {
public:
    static QContext& instance();
    static QContext& getInstance() { return instance(); }

    // Hands the host's services to the framework. Also forgets the cached
    // display size and tells what asked to hear of it (the audio players'
    // anchor), so a test can attach a new host.
    void attach(const platform::Platform& services);
    // `forget` runs on every later attachment, after the audio session has
    // moved on and before the new services are in: the layers above the
    // context drop what belonged to the old host this way.
    void onAttach(std::function<void()> forget) { m_onAttach.push_back(std::move(forget)); }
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
    // The shell that steps work spread over frames, while one runs.
    QRoutineStarter* mono = nullptr;
    QSize displaySize;
    bool initSize = true;

private:
    QContext() = default;

    platform::Platform m_platform;
    uint64_t m_attachments = 0;
    uint32_t m_audioSession = 0;
    std::vector<std::function<void()>> m_onAttach;
};
