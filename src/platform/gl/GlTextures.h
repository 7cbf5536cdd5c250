#pragma once

#include <GLES2/gl2.h>

#include <functional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/host.h"

namespace platform {

// The textures of a drawing layer, kept by the rules of WebGL 1 so that the
// desktop behaves as the browser does: a texture whose sides are not both
// powers of two gets no mipmaps and is clamped by the GL; asked to repeat,
// it is wrapped in the fragment shader instead (see `wrapsInShader`).
class GlTextures {
public:
    struct Info {
        GLuint name = 0;
        int width = 0, height = 0;
        bool powerOfTwo = false;
        bool mipmaps = false;
        WrapMode wrap = WrapMode::Clamp;
        // Every pixel fully opaque, as last uploaded: drawing it "over"
        // needs no blending.
        bool opaque = false;
        // The one white pixel that stands for "no texture": a tinted draw
        // with it shows its colours alone, and needs no texture sampling.
        bool solidWhite = false;
        bool wrapsInShader() const { return wrap == WrapMode::Repeat && !powerOfTwo; }
    };

    explicit GlTextures(std::function<void(std::string_view)> log) : m_log(std::move(log)) {}

    TextureHandle create(int width, int height, const uint8_t* pixels, bool mipmaps, WrapMode wrap);
    // Takes over a texture the layer made itself (an offscreen target's).
    TextureHandle adopt(GLuint texture, int width, int height);
    bool update(TextureHandle texture, const uint8_t* pixels);
    bool setWrapMode(TextureHandle texture, WrapMode wrap);
    bool destroy(TextureHandle texture);
    void destroyAll();

    // The texture to draw with, or null for a handle that names no live
    // texture (logged once per handle). Handle 0 draws with one opaque white
    // pixel, so that drawing without a texture shows the colour alone.
    const Info* find(TextureHandle texture);

private:
    void applyParameters(const Info& info) const;
    const Info* lookUp(TextureHandle texture, const char* action);

    std::function<void(std::string_view)> m_log;
    std::unordered_map<TextureHandle, Info> m_textures;
    std::unordered_set<TextureHandle> m_reportedUnknown;
    Info m_white;
};

}  // namespace platform
