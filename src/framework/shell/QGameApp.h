#pragma once

#include "framework/core/QTouchType.h"
#include "framework/geometry/QSize.h"
#include "platform/host.h"

class QContext;
class QPainter;

// Base of an application: the calls the shell makes into it, in the order of
// a frame's life (tick, state, creation, first frame, touch, drawing, back).
class QGameApp {
public:
    virtual ~QGameApp() = default;

    // Advances the application by `ticks` fixed steps; also called with 0.
    virtual void onTick(int ticks);
    virtual void onStateChanged(bool running);
    virtual void onCreated();
    // The first frame: the screen size is known from here on.
    virtual void onViewCreated();
    virtual int fps();
    // y is measured from the top edge of the screen.
    virtual void onTouch(int index, QTouchType eventType, float x, float y);
    virtual void draw(QPainter& painter);
    // True when the application handled the back key.
    virtual bool onBack();
    // Orthographic projection: x in pixels from the left, y from the top.
    virtual platform::Matrix4x4 getScreenMatrix();
    virtual void preDraw(QPainter& painter);

    void keepScreenOn(bool keepScreenOn);
    QContext* getContext() const { return Context; }
    void close();
    // Closes because the game cannot do what the run asked (the host may
    // report the failure).
    void closeWithFailure();

    // Set by the shell right after the application is created.
    QContext* Context = nullptr;
};
