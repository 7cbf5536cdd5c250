#pragma once

// A platform service that lives beside the application (store reviews ...).
class Plugin {
public:
    virtual ~Plugin() = default;

    // Once when the shell starts, before the application exists.
    virtual void Initialize() = 0;
    virtual void activate() = 0;
    virtual void deactivate() = 0;
};
