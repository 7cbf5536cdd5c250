#pragma once

#include "framework/core/QContext.h"
#include "platform/host.h"

// The platform's services attached to the shared context for as long as the
// scope lives; whatever a test attached meanwhile, the context is left with
// none, so that no test sees the host of the one before it.
class AttachedPlatform {
public:
    AttachedPlatform() = default;
    explicit AttachedPlatform(const platform::Platform& services) { attach(services); }
    ~AttachedPlatform() { QContext::instance().attach(platform::Platform{}); }
    AttachedPlatform(const AttachedPlatform&) = delete;
    AttachedPlatform& operator=(const AttachedPlatform&) = delete;

    // Swaps in other services while the scope lasts.
    void attach(const platform::Platform& services) { QContext::instance().attach(services); }
};
