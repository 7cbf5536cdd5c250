/*
 * Gives an application neutral defaults for the shell's calls, so that a subclass overrides just
 * what it needs, and passes its screen and closing requests to the host.
 */
#include "framework/shell/QGameApp.h"

#include "framework/core/QContext.h"

void QGameApp::onTick(int) {}
void QGameApp::onStateChanged(bool) {}
void QGameApp::onCreated() {}
void QGameApp::onViewCreated() {}
int QGameApp::fps() { return 60; }
void QGameApp::onTouch(int, QTouchType, float, float) {}
void QGameApp::draw(QPainter&) {}
bool QGameApp::onBack() { return false; }
void QGameApp::preDraw(QPainter&) {}

platform::Matrix4x4 QGameApp::getScreenMatrix() {
    QSize screen = QContext::instance().size();
    const float left = 0, right = static_cast<float>(screen.width);
    const float bottom = static_cast<float>(screen.height), top = 0;
    const float nearPlane = -1, farPlane = 100;
    platform::Matrix4x4 ortho;
    // Column 3 holds the offsets that move the origin to the top left corner. On a 1280 by 720
    // screen, x from 0 to 1280 maps to -1 to 1, and y from 0 to 720 maps to 1 down to -1, since
    // top is less than bottom.
    ortho.at(0, 0) = 2 / (right - left);
    ortho.at(1, 1) = 2 / (top - bottom);
    ortho.at(2, 2) = -2 / (farPlane - nearPlane);
    ortho.at(0, 3) = -(right + left) / (right - left);
    ortho.at(1, 3) = -(top + bottom) / (top - bottom);
    ortho.at(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return ortho;
}

void QGameApp::keepScreenOn(bool keepScreenOn) {
    platform::Host& host = QContext::instance().host();
    if (host.screenKeptOn() != keepScreenOn) host.setScreenKeptOn(keepScreenOn);
}

void QGameApp::close() { QContext::instance().host().quit(); }

void QGameApp::closeWithFailure() { QContext::instance().host().quitWithFailure(); }
