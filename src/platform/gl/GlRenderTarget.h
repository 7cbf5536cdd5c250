#pragma once

#include <GLES2/gl2.h>

#include <functional>
#include <string_view>

namespace platform {

// One temporary offscreen target: a framebuffer object drawing into an RGBA
// texture, with a 16-bit depth renderbuffer when depth was asked for (the
// most WebGL 1 promises).
struct GlRenderTarget {
    GLuint framebuffer = 0;
    GLuint colour = 0;  // the texture the target draws into
    GLuint depth = 0;
    int width = 0, height = 0;

    // Sides outside 1..the GL's largest are clamped, with a log line.
    static GlRenderTarget create(int width, int height, int depthBits,
                                 const std::function<void(std::string_view)>& log);
    // Deletes the GL objects; keepColour leaves the texture to its new owner.
    void release(bool keepColour);
};

}  // namespace platform
