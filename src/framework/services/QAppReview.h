#pragma once

// The entry point of the app store's review prompt: it hands the request to
// whichever implementation has registered itself (a service plugin).
class QAppReview {
public:
    class IAppReview {
    public:
        virtual ~IAppReview() = default;
        // True when the request was handed to the store's service.
        virtual bool request() = 0;
    };

    // False when no implementation is registered.
    static bool request() { return Impl && Impl->request(); }

    static inline IAppReview* Impl = nullptr;
};
