#pragma once

#include <functional>
#include <memory>
#include <ostream>

#include "framework/shell/QGameApp.h"

namespace platform {

// Wraps the game's application and writes every call the shell makes into
// it, one a line, prefixed with the frame number:
//   "12 tick 1", "12 touch 0 down 100 200", "12 back", "12 state paused".
// Tests read it to see the shell's ticks and finger slots from outside.
class TracingApp : public QGameApp {
public:
    TracingApp(std::unique_ptr<QGameApp> inner, std::ostream& out, std::function<int()> frameNumber);

    void onTick(int ticks) override;
    void onStateChanged(bool running) override;
    void onCreated() override;
    void onViewCreated() override;
    int fps() override;
    void onTouch(int index, QTouchType eventType, float x, float y) override;
    void draw(QPainter& painter) override;
    bool onBack() override;
    platform::Matrix4x4 getScreenMatrix() override;
    void preDraw(QPainter& painter) override;

private:
    std::ostream& line();

    std::unique_ptr<QGameApp> m_inner;
    std::ostream& m_out;
    std::function<int()> m_frameNumber;
};

// A shell whose application is traced.
template <class Script>
class TracedMainScript : public Script {
public:
    TracedMainScript(std::ostream& out, std::function<int()> frameNumber)
        : m_out(out), m_frameNumber(std::move(frameNumber)) {}

protected:
    std::unique_ptr<QGameApp> createApp() override {
        return std::make_unique<TracingApp>(Script::createApp(), m_out, m_frameNumber);
    }

private:
    std::ostream& m_out;
    std::function<int()> m_frameNumber;
};

}  // namespace platform
