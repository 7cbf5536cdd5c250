/*
 * Builds an offscreen colour texture with a framebuffer that draws into it, and frees the pair
 * again. Sizes are fitted to the GL's limits first, so callers must read the real width and height
 * from the result. Creation leaves the new texture and framebuffer bound, and both steps need a
 * current GL context.
 */
#include "platform/gl/GlRenderTarget.h"

#include <algorithm>
#include <string>
#include <vector>

namespace platform {

namespace {

// Zero and negative sides become 1: with a limit of 4096, a request for 5000x0 yields 4096x1.
int clampedSide(int side, GLint largest) { return std::clamp(side, 1, static_cast<int>(largest)); }

}  // namespace

GlRenderTarget GlRenderTarget::create(int width, int height, const std::function<void(std::string_view)>& log) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    GLint largestTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestTexture);
    // The outer max keeps the upper bound at 1 or more, as std::clamp requires low <= high.
    largest = std::max<GLint>(1, std::min(largest, largestTexture));
    GlRenderTarget target;
    target.width = clampedSide(width, largest);
    target.height = clampedSide(height, largest);
    if (target.width != width || target.height != height)
        log("drawing layer: an offscreen target of " + std::to_string(width) + "x" + std::to_string(height) +
            " is made " + std::to_string(target.width) + "x" + std::to_string(target.height));

    // Transparent from the start, as a fresh texture of ours always is.
    std::vector<uint8_t> transparent(static_cast<size_t>(target.width) * target.height * 4, 0);
    glGenTextures(1, &target.colour);
    glBindTexture(GL_TEXTURE_2D, target.colour);
    // ES 2 samples a texture with sides that aren't powers of two only when it is clamped and
    // unmipmapped; the default minifying filter would also expect mipmaps, and only level 0
    // exists.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, target.width, target.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 transparent.data());

    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colour, 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        log("drawing layer: the offscreen target of " + std::to_string(target.width) + "x" +
            std::to_string(target.height) + " is incomplete (GL status " + std::to_string(status) +
            "): drawing into it shows nothing");
    // An incomplete target is still returned, holding GL names that need releasing.
    return target;
}

// With keepColour the texture outlives this object, so the caller must copy its name beforehand:
// the reset below forgets it.
void GlRenderTarget::release(bool keepColour) {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (colour && !keepColour) glDeleteTextures(1, &colour);
    *this = GlRenderTarget{};
}

}  // namespace platform
