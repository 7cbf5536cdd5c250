/*
 * Sets up SDL video and one GL context on first use, then keeps them for the whole process. Each
 * GlTestContext looks up or opens a window of its size and makes the shared context current on it,
 * so the object made last decides where drawing goes. Windows are kept by size, and two objects of
 * equal size share one framebuffer.
 */
#include "support/GlTestContext.h"

#include <SDL.h>

#include <map>
#include <utility>

namespace {

struct SharedGl {
    std::string error;
    SDL_GLContext context = nullptr;
    std::map<std::pair<int, int>, SDL_Window*> windows;
};

SDL_Window* openWindow(int width, int height, std::string& error) {
    SDL_Window* window = SDL_CreateWindow("skyfray test", 0, 0, width, height, SDL_WINDOW_OPENGL);
    if (!window) error = std::string("cannot open an offscreen window (") + SDL_GetError() + ")";
    return window;
}

// Reachable to the end of the process on purpose (see the header).
SharedGl& shared() {
    static SharedGl* gl = [] {
        auto* made = new SharedGl;
        // SDL reads these hints when video starts, so they must come before SDL_InitSubSystem.
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            made->error = std::string("SDL: ") + SDL_GetError();
            return made;
        }
        // GL attributes apply to windows and contexts created afterwards, so they precede the
        // first window.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
        SDL_Window* first = openWindow(64, 64, made->error);
        if (!first) return made;
        made->windows[{64, 64}] = first;
        made->context = SDL_GL_CreateContext(first);
        if (!made->context) made->error = std::string("cannot create an OpenGL ES 2 context (") + SDL_GetError() + ")";
        return made;
    }();
    return *gl;
}

}  // namespace

GlTestContext::GlTestContext(int width, int height) {
    SharedGl& gl = shared();
    // A setup error is kept in the shared state, so each later object reports it without another
    // attempt.
    m_error = gl.error;
    if (!ok()) return;
    // A reference into the map: a newly opened window is stored at once, and a failed one leaves
    // null, so the next request for that size tries again.
    SDL_Window*& window = gl.windows[{width, height}];
    if (!window) window = openWindow(width, height, m_error);
    if (!window) return;
    if (SDL_GL_MakeCurrent(window, gl.context) != 0) {
        m_error = std::string("cannot make the context current (") + SDL_GetError() + ")";
        return;
    }
    SDL_GL_GetDrawableSize(window, &m_width, &m_height);
}
