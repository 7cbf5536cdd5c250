#pragma once

#include "framework/core/QContext.h"
#include "framework/graphics/QBitmap.h"
#include "platform/host.h"
#include "support/FakeHost.h"

// A 1280 x 720 host and a drawing layer attached to the shared context for as
// long as the scope lives; the textures made meanwhile go with it.
class AttachedDrawing {
public:
    explicit AttachedDrawing(platform::DrawingLayer* layer) {
        host.width = 1280;
        host.height = 720;
        platform::Platform services;
        services.host = &host;
        services.drawing = layer;
        QContext::instance().attach(services);
    }
    ~AttachedDrawing() {
        QBitmap::releaseTextures();
        QContext::instance().attach(platform::Platform{});
    }
    AttachedDrawing(const AttachedDrawing&) = delete;
    AttachedDrawing& operator=(const AttachedDrawing&) = delete;

    FakeHost host;
};
