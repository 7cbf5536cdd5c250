#include "platform/sdl/GlWindow.h"

#include <SDL_syswm.h>

#include <algorithm>

namespace platform {

namespace {

// Most of the usable desktop, at 16:9.
void fitWindowToDisplay(int& width, int& height) {
    SDL_Rect usable{0, 0, 1280, 720};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 1280, 720};
    int maxWidth = usable.w * 85 / 100, maxHeight = usable.h * 85 / 100;
    width = std::min(maxWidth, maxHeight * 16 / 9);
    height = width * 9 / 16;
}

}  // namespace

GlWindow::GlWindow(const Request& request, std::string& error) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SIGTERM, SIGINT and SIGHUP are the host's (BasicHost::stopOnSignals): SDL's own
    // handlers would turn them into a window close, ending the run as if
    // nothing had happened.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (request.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL: ") + SDL_GetError();
        return;
    }
    // SDL falls back to an invisible driver when it finds no display; a
    // window nobody can see is no window.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!request.offscreen && (driver == "offscreen" || driver == "dummy" || driver == "evdev")) {
        error = "SDL found only its '" + driver + "' video driver";
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // No depth: the clip mask is cut on the CPU, and without a depth buffer
    // a software rasteriser keeps its quickest paths.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    int width = request.width, height = request.height;
    if (width <= 0 || height <= 0) fitWindowToDisplay(width, height);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!request.offscreen) flags |= SDL_WINDOW_RESIZABLE;
    if (request.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_window = SDL_CreateWindow("Skyfray", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!m_window) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        return;
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        error = std::string("cannot create an OpenGL ES 2 context (") + SDL_GetError() + ")";
        return;
    }
    m_vsync = !request.offscreen && SDL_GL_SetSwapInterval(1) == 0;
    if (request.offscreen) SDL_GL_SetSwapInterval(0);
}

GlWindow::~GlWindow() {
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void GlWindow::framebufferSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    // Without a window manager a full-screen request is never carried out,
    // yet SDL reports the desktop's size from then on: draw for the size the
    // window really has. Asked of the X server only while full screen.
    if ((SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) return;
    int realWidth = 0, realHeight = 0;
    if (!x11WindowSize(realWidth, realHeight)) return;
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
    // X11 draws one pixel per window unit; anything else is not this case.
    if (windowWidth != width || windowHeight != height) return;
    width = realWidth;
    height = realHeight;
}

bool GlWindow::x11WindowSize(int& width, int& height) const {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(m_window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return false;
    if (attributes.width <= 0 || attributes.height <= 0) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
#else
    (void)width;
    (void)height;
    return false;
#endif
}

float GlWindow::framebufferScale() const {
    int windowWidth = 0, windowHeight = 0, drawableWidth = 0, drawableHeight = 0;
    SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(m_window, &drawableWidth, &drawableHeight);
    return windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth) : 1.0f;
}

void GlWindow::toggleFullscreen() {
    bool fullscreen = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(m_window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void GlWindow::swap() { SDL_GL_SwapWindow(m_window); }

float GlWindow::displayDotsPerInch() const {
    float horizontal = 0;
    int display = std::max(0, SDL_GetWindowDisplayIndex(m_window));
    if (SDL_GetDisplayDPI(display, nullptr, &horizontal, nullptr) != 0 || horizontal < 30) return 96;
    return horizontal;
}

}  // namespace platform
