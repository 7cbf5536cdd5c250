#pragma once

class QContext;
struct QSizeF;

// Device queries the layout uses. Stateless: a new one per question.
class QDeviceInfo {
public:
    explicit QDeviceInfo(const QContext& context) : m_context(context) {}

    // 1 for a screen 4 inches wide, 0.125 more for every further inch.
    float scale() const;
    // True when rounded corners or a cut-out cover part of the screen.
    bool isRoundedScreen() const;
    QSizeF dotsPerInch() const;

private:
    const QContext& m_context;
};
