/*
 * A drawing layer in plain memory that logs most calls by name and also paints quads in software,
 * so tests can check both the order of calls and the resulting pixels. A quad's corners go through
 * the top of the matrix stack into pixels of the top render target, then paint samples the texture
 * and blends into that target. Target 0 is the screen and is never popped, and the matrix stack
 * likewise keeps its first entry. Quad corners count y downwards, while target and texture rows
 * are stored bottom first, so several steps flip the row.
 */
#include "support/RecordingDrawingLayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using platform::Material;
using platform::multiplied;

namespace {

RecordingDrawingLayer::Target makeTarget(int width, int height) {
    RecordingDrawingLayer::Target target;
    target.width = width;
    target.height = height;
    // Colours are kept as floats and turned into bytes only on reading; each pixel also has a mask
    // flag, which starts clear.
    target.rgba.assign(static_cast<size_t>(width) * height * 4, 0.0f);
    target.masked.assign(static_cast<size_t>(width) * height, 0);
    return target;
}

int wrapped(int index, int size, platform::WrapMode wrap) {
    // The remainder of a negative index is negative in C++, hence the second step: for size 4, -1
    // gives -1, then 3. Clamping instead turns -1 into 0 and 4 into 3.
    if (wrap == platform::WrapMode::Repeat) return ((index % size) + size) % size;
    return std::clamp(index, 0, size - 1);
}

}  // namespace

RecordingDrawingLayer::RecordingDrawingLayer(int screenWidth, int screenHeight) {
    targets.push_back(makeTarget(screenWidth, screenHeight));
    m_stack.push_back(Matrices{});
}

platform::TextureHandle RecordingDrawingLayer::createTexture(int width, int height, const uint8_t* pixels, bool mipmaps,
                                                             platform::WrapMode wrap) {
    calls.push_back("createTexture");
    Texture texture;
    texture.width = width;
    texture.height = height;
    texture.mipmaps = mipmaps;
    texture.wrap = wrap;
    // With null pixels the texture stays transparent black; otherwise the caller must supply width
    // * height * 4 bytes.
    texture.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    if (pixels) std::memcpy(texture.pixels.data(), pixels, texture.pixels.size());
    const platform::TextureHandle handle = m_nextHandle++;
    textures[handle] = std::move(texture);
    return handle;
}

void RecordingDrawingLayer::updateTexture(platform::TextureHandle handle, const uint8_t* pixels) {
    calls.push_back("updateTexture");
    // Throws std::out_of_range for a handle never created. The new pixels must fill the size given
    // at creation.
    Texture& texture = textures.at(handle);
    std::memcpy(texture.pixels.data(), pixels, texture.pixels.size());
    ++texture.uploads;
}

void RecordingDrawingLayer::setWrapMode(platform::TextureHandle handle, platform::WrapMode wrap) {
    textures.at(handle).wrap = wrap;
}

void RecordingDrawingLayer::destroyTexture(platform::TextureHandle handle) {
    calls.push_back("destroyTexture");
    // The entry is kept and only flagged, so a test can still inspect the texture; paint skips it
    // from here on.
    textures.at(handle).destroyed = true;
}

void RecordingDrawingLayer::pushMatrices() {
    calls.push_back("pushMatrices");
    m_stack.push_back(m_stack.back());
    ++matrixDepth;
}

void RecordingDrawingLayer::popMatrices() {
    calls.push_back("popMatrices");
    // The first entry stays so that back() is always valid, but the depth still drops, so an extra
    // pop shows up as a lower matrixDepth.
    if (m_stack.size() > 1) m_stack.pop_back();
    --matrixDepth;
}

void RecordingDrawingLayer::setProjection(const platform::Matrix4x4& projection) {
    calls.push_back("setProjection");
    m_stack.back().projection = projection;
    // Setting a projection discards the model transform, so setModelTransform has to come after
    // it.
    m_stack.back().model = platform::Matrix4x4{};
}

void RecordingDrawingLayer::loadPixelProjection(float left, float right, float bottom, float top) {
    calls.push_back("loadPixelProjection");
    // Maps left and bottom to -1, right and top to 1. For (0, 640, 360, 0), x = 160 becomes 2 /
    // 640 * 160 - 1 = -0.5 and y = 90 becomes 0.5.
    platform::Matrix4x4 ortho;
    ortho.at(0, 0) = 2 / (right - left);
    ortho.at(1, 1) = 2 / (top - bottom);
    ortho.at(0, 3) = -(right + left) / (right - left);
    ortho.at(1, 3) = -(top + bottom) / (top - bottom);
    m_stack.back().projection = ortho;
    m_stack.back().model = platform::Matrix4x4{};
}

void RecordingDrawingLayer::setModelTransform(const platform::Matrix4x4& model) {
    calls.push_back("setModelTransform");
    m_stack.back().model = model;
}

void RecordingDrawingLayer::clear(float red, float green, float blue, float alpha, bool colour, bool depth) {
    calls.push_back(std::string("clear") + (colour ? " colour" : "") + (depth ? " depth" : ""));
    Target& target = targets.back();
    if (colour)
        for (size_t i = 0; i < target.rgba.size(); i += 4) {
            target.rgba[i] = red;
            target.rgba[i + 1] = green;
            target.rgba[i + 2] = blue;
            target.rgba[i + 3] = alpha;
        }
    // The mask flags take the place of a depth buffer, so a clear of colour alone leaves earlier
    // masks in force.
    if (depth) std::fill(target.masked.begin(), target.masked.end(), 0);
}

// Applies the model and then the projection to a point with z = 0, and scales the result to the
// current target with y pointing down. Continuing the 640 x 360 example on a 1280 x 720 target,
// (-0.5, 0.5) lands on pixel position (320, 180).
RecordingDrawingLayer::Point RecordingDrawingLayer::mapped(float x, float y) const {
    const platform::Matrix4x4 full = multiplied(m_stack.back().projection, m_stack.back().model);
    const float cx = full.at(0, 0) * x + full.at(0, 1) * y + full.at(0, 3);
    const float cy = full.at(1, 0) * x + full.at(1, 1) * y + full.at(1, 3);
    const float cw = full.at(3, 0) * x + full.at(3, 1) * y + full.at(3, 3);
    const Target& target = targets.back();
    return Point{(cx / cw + 1) * 0.5f * static_cast<float>(target.width),
                 (1 - cy / cw) * 0.5f * static_cast<float>(target.height)};
}

void RecordingDrawingLayer::drawQuad(const platform::Rect& destination, platform::TextureHandle texture,
                                     const platform::Rect& source, Material material, const platform::Colour& colour) {
    calls.push_back("drawQuad");
    Quad quad;
    quad.destination = destination;
    const float left = destination.x, top = destination.y;
    const float right = left + destination.width, bottom = top + destination.height;
    // The order is top left, top right, bottom right, bottom left; paint takes its origin and
    // edges from entries 0, 1 and 3.
    quad.corners = {mapped(left, top), mapped(right, top), mapped(right, bottom), mapped(left, bottom)};
    quad.texture = texture;
    quad.source = source;
    quad.material = material;
    quad.colour = colour;
    quad.targetDepth = static_cast<int>(targets.size()) - 1;
    // Recorded before painting, so a quad that paints nothing, such as one with an unknown
    // texture, still appears in the list.
    quads.push_back(quad);
    paint(quad);
}

// Fills the pixels whose centres lie inside the quad (a parallelogram under
// an affine transform), sampling the nearest texel.
void RecordingDrawingLayer::paint(const Quad& quad) {
    auto found = textures.find(quad.texture);
    if (found == textures.end() || found->second.destroyed || found->second.width == 0) return;
    const Texture& texture = found->second;
    Target& target = targets.back();
    const Point origin = quad.corners[0];
    const float ax = quad.corners[1].x - origin.x, ay = quad.corners[1].y - origin.y;  // along the top edge
    const float bx = quad.corners[3].x - origin.x, by = quad.corners[3].y - origin.y;  // down the left edge
    const float det = ax * by - ay * bx;
    // A quad without area covers no pixel centre, and its determinant is a divisor below.
    if (std::fabs(det) < 1e-9f) return;
    float minX = origin.x, maxX = origin.x, minY = origin.y, maxY = origin.y;
    for (const Point& p : quad.corners) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // The bounding box is cut to the target, which keeps every index below inside the buffers.
    const int x0 = std::max(0, static_cast<int>(std::floor(minX))),
              x1 = std::min(target.width, static_cast<int>(std::ceil(maxX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY))),
              y1 = std::min(target.height, static_cast<int>(std::ceil(maxY)));
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            const float dx = static_cast<float>(px) + 0.5f - origin.x, dy = static_cast<float>(py) + 0.5f - origin.y;
            // Solves for the position along both edges. With the origin at (10, 10) and a size of
            // 20 x 10, det is 200; pixel (15, 12) has offset (5.5, 2.5), giving s = 55 / 200 =
            // 0.275 and t = 50 / 200 = 0.25.
            const float s = (dx * by - dy * bx) / det, t = (ax * dy - ay * dx) / det;
            // The far edges are excluded, so quads that share an edge exactly do not both paint a
            // pixel whose centre lies on it.
            if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
            const size_t index = static_cast<size_t>(target.height - 1 - py) * target.width + px;
            const bool maskedMaterial =
                quad.material == Material::OpaqueMasked || quad.material == Material::OpaqueMaskedNoColor;
            // A mask marks every pixel the quad covers, whatever the texel's alpha, and leaves the
            // colour alone. Later masked materials skip those pixels until a depth clear.
            if (quad.material == Material::Mask) {
                target.masked[index] = 1;
                continue;
            }
            if (maskedMaterial && target.masked[index]) continue;
            const double u = quad.source.x + quad.source.width * s;
            // Source rows count from the bottom, so the quad's top edge reads the high end of v: t
            // = 0.25 over a source from 0 to 1 gives v = 0.75.
            const double v = quad.source.y + quad.source.height * (1 - t);
            const int tx = wrapped(static_cast<int>(std::floor(u * texture.width)), texture.width, texture.wrap);
            const int ty = wrapped(static_cast<int>(std::floor(v * texture.height)), texture.height, texture.wrap);
            const uint8_t* texel = &texture.pixels[(static_cast<size_t>(ty) * texture.width + tx) * 4];
            float src[4] = {texel[0] / 255.0f, texel[1] / 255.0f, texel[2] / 255.0f, texel[3] / 255.0f};
            // The quad's colour tints these two materials only; the others use the texel as it is.
            if (quad.material == Material::Opaque || quad.material == Material::OpaqueMasked) {
                src[0] *= quad.colour.red, src[1] *= quad.colour.green, src[2] *= quad.colour.blue;
                src[3] *= quad.colour.alpha;
            }
            float* dst = &target.rgba[index * 4];
            if (quad.material == Material::Addition) {
                for (int c = 0; c < 3; ++c) dst[c] = std::min(1.0f, dst[c] + src[c]);
                // The colour sum stops at 1, while alpha is replaced by the texel's, not added.
                dst[3] = src[3];
                continue;
            }
            // Colour blended by alpha; alpha accumulates (as the GL layer does).
            for (int c = 0; c < 3; ++c) dst[c] = src[c] * src[3] + dst[c] * (1 - src[3]);
            // For example, alpha 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
            dst[3] = src[3] + dst[3] * (1 - src[3]);
        }
}

void RecordingDrawingLayer::drawMesh(const std::vector<platform::MeshVertex>&, const std::vector<uint16_t>&,
                                     const platform::Matrix4x4&, platform::TextureHandle, Material,
                                     const platform::Colour&) {
    // Only the call is recorded: a mesh leaves no pixels and no entry in quads.
    calls.push_back("drawMesh");
}

void RecordingDrawingLayer::pushRenderTarget(int width, int height, int depthBits) {
    calls.push_back("pushRenderTarget " + std::to_string(width) + "x" + std::to_string(height) + " depth " +
                    std::to_string(depthBits));
    // The matrix stack is untouched, so the current projection now stretches over the new target's
    // size. The depth bits appear only in the log.
    targets.push_back(makeTarget(width, height));
}

void RecordingDrawingLayer::popRenderTarget() {
    calls.push_back("popRenderTarget");
    // The popped target's pixels are lost, so they must be read before this call.
    if (targets.size() > 1) targets.pop_back();
}

std::vector<uint8_t> RecordingDrawingLayer::readPixels(int x, int y, int width, int height) {
    calls.push_back("readPixels");
    const Target& target = targets.back();
    std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4, 0);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const int tx = x + column, ty = y + row;
            // Pixels asked for outside the target stay zero in the result.
            if (tx < 0 || ty < 0 || tx >= target.width || ty >= target.height) continue;
            const float* p = &target.rgba[(static_cast<size_t>(ty) * target.width + tx) * 4];
            for (int c = 0; c < 4; ++c)
                out[(static_cast<size_t>(row) * width + column) * 4 + c] =
                    static_cast<uint8_t>(std::lround(std::clamp(p[c], 0.0f, 1.0f) * 255.0f));
        }
    return out;
}

uint32_t RecordingDrawingLayer::pixelAt(int x, int y) const {
    const Target& target = targets.back();
    // Here y counts from the top, unlike readPixels: on a target 720 high, y = 0 reads stored row
    // 719.
    const float* p = &target.rgba[(static_cast<size_t>(target.height - 1 - y) * target.width + x) * 4];
    uint32_t packed = 0;
    for (int c = 0; c < 4; ++c)
        packed |= static_cast<uint32_t>(std::lround(std::clamp(p[c], 0.0f, 1.0f) * 255.0f)) << (8 * c);
    return packed;
}
