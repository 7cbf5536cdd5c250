#pragma once

// Build constants and the run mode.
class Config {
public:
    enum class Mode { Normal = 0, Test = 1, Performance = 2 };

    // The version of this build; the version shown and compared at run time
    // is the one the host reports.
    static constexpr const char* VERSION = "1.1.11";
    // The page the main menu's about button opens, a setting of the build
    // (SKYFRAY_WEB_ADDRESS).
    static const char* webAddress();

    // Test in a development build of the host (--test-mode), otherwise
    // Normal. Decided once, on first use. Performance is never chosen.
    static Mode mode();
    // Lets a test pretend to be a development build, or not.
    static void overrideMode(Mode mode);
};
