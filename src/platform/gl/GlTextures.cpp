/*
 * Keeps a table of live GL textures in which the GL name doubles as the handle, leaving 0 for
 * failure and for "no texture". Making or changing a texture binds it first, because the parameter
 * and upload helpers act on whatever GL_TEXTURE_2D is bound to. Updating, rewrapping, destroying
 * and drawing pass the handle through one lookup, which yields null for an unknown one. The GL
 * calls need a current context, and callers must expect the texture binding to change.
 */
#include "platform/gl/GlTextures.h"

#include <string>
#include <vector>

namespace platform {

namespace {

// A power of two has a single bit set, so taking 1 away leaves no bit in common: 64 & 63 is 0, but
// 96 & 95 is 64.
bool isPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

bool allOpaque(const uint8_t* pixels, int width, int height) {
    // Null pixels are uploaded as transparent ones, so they cannot count as opaque.
    if (!pixels) return false;
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    // Alpha is the last of four bytes: a 2x1 image has bytes 3 and 7 tested.
    for (size_t i = 3; i < bytes; i += 4)
        if (pixels[i] != 255) return false;
    return true;
}

GLint maximumSize() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size > 0 ? size : 2048;
}

// GL leaves a texture made without data undefined; ours start transparent.
void upload(const GlTextures::Info& info, const uint8_t* pixels, bool first) {
    std::vector<uint8_t> transparent;
    if (!pixels) {
        transparent.assign(static_cast<size_t>(info.width) * info.height * 4, 0);
        pixels = transparent.data();
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The first upload allocates the storage; later ones overwrite it in place, so the pixels must
    // have the size recorded at creation.
    if (first)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, info.width, info.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    else
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, info.width, info.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The smaller levels are derived from level 0 and would go on showing the old picture after an
    // update.
    if (info.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

}  // namespace

TextureHandle GlTextures::create(int width, int height, const uint8_t* pixels, bool mipmaps, WrapMode wrap) {
    GLint largest = maximumSize();
    if (width <= 0 || height <= 0 || width > largest || height > largest) {
        m_log("drawing layer: cannot create a texture of " + std::to_string(width) + "x" + std::to_string(height) +
              " (sides must be 1 to " + std::to_string(largest) + ")");
        return 0;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    if (!name) {
        m_log("drawing layer: the GL gave no texture name");
        return 0;
    }
    Info info;
    info.name = name;
    info.width = width;
    info.height = height;
    info.powerOfTwo = isPowerOfTwo(width) && isPowerOfTwo(height);
    info.mipmaps = mipmaps && info.powerOfTwo;
    info.wrap = wrap;
    info.opaque = allOpaque(pixels, width, height);
    glBindTexture(GL_TEXTURE_2D, name);
    applyParameters(info);
    upload(info, pixels, true);
    m_textures[name] = info;
    // The GL may hand out a freed name again; forgetting the old report lets this handle be logged
    // anew once it goes stale.
    m_reportedUnknown.erase(name);
    return name;
}

// Fields not set here keep their defaults: clamped, no mipmaps, and not opaque, since the pixels
// are not examined.
TextureHandle GlTextures::adopt(GLuint texture, int width, int height) {
    Info info;
    info.name = texture;
    info.width = width;
    info.height = height;
    info.powerOfTwo = isPowerOfTwo(width) && isPowerOfTwo(height);
    glBindTexture(GL_TEXTURE_2D, texture);
    applyParameters(info);
    m_textures[texture] = info;
    m_reportedUnknown.erase(texture);
    return texture;
}

bool GlTextures::update(TextureHandle texture, const uint8_t* pixels) {
    const Info* info = lookUp(texture, "update");
    if (!info) return false;
    glBindTexture(GL_TEXTURE_2D, texture);
    upload(*info, pixels, false);
    m_textures[texture].opaque = allOpaque(pixels, info->width, info->height);
    return true;
}

bool GlTextures::setWrapMode(TextureHandle texture, WrapMode wrap) {
    if (!lookUp(texture, "set the wrap mode of")) return false;
    Info& info = m_textures[texture];
    info.wrap = wrap;
    glBindTexture(GL_TEXTURE_2D, texture);
    applyParameters(info);
    return true;
}

bool GlTextures::destroy(TextureHandle texture) {
    if (!lookUp(texture, "destroy")) return false;
    glDeleteTextures(1, &m_textures[texture].name);
    m_textures.erase(texture);
    return true;
}

void GlTextures::destroyAll() {
    for (auto& entry : m_textures) glDeleteTextures(1, &entry.second.name);
    m_textures.clear();
    if (m_white.name) glDeleteTextures(1, &m_white.name);
    // With the name back at 0, the next find(0) builds the white pixel again.
    m_white = Info{};
}

// The pointer for a nonzero handle holds until that texture is destroyed: an unordered_map does
// not move its elements when it grows.
const GlTextures::Info* GlTextures::find(TextureHandle texture) {
    if (texture != 0) return lookUp(texture, "draw with");
    if (!m_white.name) {
        const uint8_t pixel[4] = {255, 255, 255, 255};
        m_white.width = m_white.height = 1;
        m_white.powerOfTwo = true;
        m_white.opaque = true;
        m_white.solidWhite = true;
        glGenTextures(1, &m_white.name);
        glBindTexture(GL_TEXTURE_2D, m_white.name);
        applyParameters(m_white);
        upload(m_white, pixel, true);
    }
    return &m_white;
}

const GlTextures::Info* GlTextures::lookUp(TextureHandle texture, const char* action) {
    auto found = m_textures.find(texture);
    if (found != m_textures.end()) return &found->second;
    // A stale handle tends to come back every frame: say so once.
    if (m_reportedUnknown.insert(texture).second)
        m_log("drawing layer: cannot " + std::string(action) + " texture " + std::to_string(texture) +
              ": no such texture");
    return nullptr;
}

void GlTextures::applyParameters(const Info& info) const {
    // In GLES 2 a repeating texture with other sides is incomplete and samples as black, so the GL
    // is told to clamp it.
    GLint wrap = info.wrap == WrapMode::Repeat && info.powerOfTwo ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // A mipmap filter without the smaller levels would make the texture incomplete as well.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, info.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

}  // namespace platform
