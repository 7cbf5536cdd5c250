/*
 * Passes the shell's calls on to the wrapped application and writes a line for the events among
 * them; fps, the screen matrix and the drawing calls pass without one. Traced methods start their
 * line through one helper, which also hands this object's Context to the inner application.
 */
#include "platform/headless/TracingApp.h"

namespace platform {

namespace {

const char* touchName(QTouchType type) {
    switch (type) {
        case QTouchType::Down:
            return "down";
        case QTouchType::Move:
            return "move";
        case QTouchType::Up:
            return "up";
    }
    return "?";
}

}  // namespace

// The stream is held by reference, so it must outlive this object; the frame number is asked for
// anew at each line.
TracingApp::TracingApp(std::unique_ptr<QGameApp> inner, std::ostream& out, std::function<int()> frameNumber)
    : m_inner(std::move(inner)), m_out(out), m_frameNumber(std::move(frameNumber)) {}

// Writes only the frame number and a space; the caller adds the rest and the newline.
std::ostream& TracingApp::line() {
    m_inner->Context = Context;
    return m_out << m_frameNumber() << ' ';
}

void TracingApp::onTick(int ticks) {
    line() << "tick " << ticks << '\n';
    m_inner->onTick(ticks);
}

void TracingApp::onStateChanged(bool running) {
    line() << "state " << (running ? "running" : "paused") << '\n';
    m_inner->onStateChanged(running);
}

void TracingApp::onCreated() {
    line() << "created\n";
    m_inner->onCreated();
}

void TracingApp::onViewCreated() {
    line() << "view-created\n";
    m_inner->onViewCreated();
}

int TracingApp::fps() { return m_inner->fps(); }

void TracingApp::onTouch(int index, QTouchType eventType, float x, float y) {
    line() << "touch " << index << ' ' << touchName(eventType) << ' ' << x << ' ' << y << '\n';
    m_inner->onTouch(index, eventType, x, y);
}

void TracingApp::draw(QPainter& painter) { m_inner->draw(painter); }

bool TracingApp::onBack() {
    // The inner call comes first because the line reports its result.
    bool handled = m_inner->onBack();
    line() << "back " << (handled ? "handled" : "ignored") << '\n';
    return handled;
}

platform::Matrix4x4 TracingApp::getScreenMatrix() { return m_inner->getScreenMatrix(); }

void TracingApp::preDraw(QPainter& painter) { m_inner->preDraw(painter); }

}  // namespace platform
