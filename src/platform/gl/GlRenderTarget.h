#pragma once

#include <GLES2/gl2.h>

#include <functional>
#include <string_view>

namespace platform {

// One temporary offscreen target: a framebuffer object drawing into an RGBA
// texture. It has no depth buffer, whatever depth was asked for: the clip
// mask, the one use of depth, is cut on the CPU.
struct GlRenderTarget {
    GLuint framebuffer = 0;
    GLuint colour = 0;  // the texture the target draws into
    int width = 0, height = 0;

    // Sides outside 1..the GL's largest are clamped, with a log line.
    static GlRenderTarget create(int width, int height, const std::function<void(std::string_view)>& log);
    // Deletes the GL objects; keepColour leaves the texture to its new owner.
    void release(bool keepColour);
};

}  // namespace platform
