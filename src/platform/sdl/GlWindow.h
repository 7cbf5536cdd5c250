#pragma once

#include <SDL.h>

#include <string>

namespace platform {

// An SDL window with an OpenGL ES 2 context: a real window on the desktop,
// an invisible one under the offscreen video driver for headless runs.
class GlWindow {
public:
    struct Request {
        int width = 0, height = 0;  // 0: a 16:9 window that fits the display
        bool fullscreen = false;
        bool offscreen = false;
    };

    // Nothing opened when `error` is set afterwards.
    GlWindow(const Request& request, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    bool isOpen() const { return m_context != nullptr; }
    SDL_Window* window() const { return m_window; }
    void framebufferSize(int& width, int& height) const;
    // Window coordinates (as mouse events give them) to framebuffer pixels.
    float framebufferScale() const;
    void toggleFullscreen();
    void swap();
    bool vsync() const { return m_vsync; }
    float displayDotsPerInch() const;

private:
    // The X window's own size, when the window is on X11.
    bool x11WindowSize(int& width, int& height) const;

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    bool m_vsync = false;
};

}  // namespace platform
