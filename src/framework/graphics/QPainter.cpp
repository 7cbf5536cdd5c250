/*
 * Turns drawing calls in pixel coordinates into quads and meshes for the platform's drawing layer.
 * A stack of parameters holds the transform and the colour, and save and restore move it together
 * with the layer's own matrix stack. Colour and clip state together choose the material, so
 * whatever changes either must end in updateMaterial. Bitmaps go through drawQuad, which cuts off
 * their invisible margins first. An offscreen painter draws into a pushed render target, and
 * render copies the result into its bitmap; without a drawing layer, drawing does nothing.
 */
#include "framework/graphics/QPainter.h"

#include <algorithm>
#include <cassert>

#include "framework/core/QContext.h"
#include "framework/graphics/QBitmap.h"
#include "framework/graphics/SourceRegion.h"

// One set serves all painters. updateMaterial writes the current colour into material0 or
// material2; the two without colour are chosen for opaque white and need no tint.
QMaterial QPainter::material0{platform::Material::Opaque, Color::white()};
QMaterial QPainter::material1{platform::Material::OpaqueNoColor, Color::white()};
QMaterial QPainter::material2{platform::Material::OpaqueMasked, Color::white()};
QMaterial QPainter::material3{platform::Material::OpaqueMaskedNoColor, Color::white()};
QMaterial QPainter::materialMask{platform::Material::Mask, Color::white()};

namespace {

constexpr platform::Rect WHOLE_TEXTURE{0, 0, 1, 1};
// Far enough beyond any screen that the mask around the clip covers it all.
constexpr float MASK_REACH = 100000;

// A single texel (1, 0, 0, 0): what the clip mask is drawn with.
QTexture& stencilTexture() {
    static const uint8_t pixel[4] = {255, 0, 0, 0};
    // Made at the first call and kept until the program ends. The comma operator runs
    // QContext::instance() first, so that the context exists before the texture is created.
    static QTexture* texture = (QContext::instance(), new QTexture(1, 1, pixel, false, platform::WrapMode::Clamp));
    return *texture;
}

// Compares the squared distance, so a colour within 0.00001 of white passes. That absorbs the
// rounding of multiplied colours, while a single channel one step of 1/255 lower already fails.
bool isOpaqueWhite(const Color& c) {
    const float dr = c.r - 1, dg = c.g - 1, db = c.b - 1, da = c.a - 1;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

platform::Rect toPlatform(const QRectF& r) { return platform::Rect{r.x, r.y, r.w, r.h}; }

}  // namespace

QPainter::QPainter() : m_drawing(QContext::instance().platform().drawing) {
    surfaceSize = QContext::instance().size();
    Initialize();
}

QPainter::QPainter(QBitmap* pixmap, int zDepth, const QMatrix* screenMatrix)
    : m_drawing(QContext::instance().platform().drawing), targetPixmap(pixmap) {
    assert(pixmap && "an offscreen painter needs a bitmap to draw into");
    if (screenMatrix) m_screenMatrix = *screenMatrix;
    // The target has the bitmap's logical size, not its pixel size: an image of 200 x 100 pixels
    // with a logical size of 100 x 50 comes out of render with 100 x 50 pixels.
    surfaceSize = pixmap ? pixmap->size() : QSize(0, 0);
    if (m_drawing && pixmap) {
        // The target is pushed before the projection is set and the clear is made, so both apply
        // to it. The matrices pushed with it bring back the former ones when render or the
        // destructor pops them.
        m_drawing->pushRenderTarget(surfaceSize.width, surfaceSize.height, zDepth);
        m_drawing->pushMatrices();
        m_renderTargetActive = true;
    }
    initScreenMatrix();
    if (m_drawing) m_drawing->clear(0, 0, 0, 0, true, true);
    Initialize();
    // The bitmap's present picture is the starting point, so drawing adds to it.
    if (pixmap) drawPixmap(0, 0, pixmap);
}

QPainter::~QPainter() {
    // An offscreen painter that was never rendered still gives its target back.
    if (m_renderTargetActive) {
        m_drawing->popRenderTarget();
        m_drawing->popMatrices();
    }
}

// Entry 0 is the base state, which restore does not remove. Entries from m_savedParametersCount on
// are spare ones left by earlier saves.
void QPainter::Initialize() {
    if (savedParameters.empty()) savedParameters.push_back(std::make_unique<QPainterParameters>());
    m_savedParametersCount = 1;
}

// Works once per painter: the target is given back at the end, and a second call returns at the
// first line.
void QPainter::render() {
    if (!targetPixmap || !m_renderTargetActive) return;
    const int w = surfaceSize.width, h = surfaceSize.height;
    // The pixels have to be read while the target is still pushed.
    std::vector<uint8_t> pixels = m_drawing->readPixels(0, 0, w, h);
    // A short read becomes a wholly transparent image, so that the texture is not filled from
    // beyond the buffer. A 100 x 50 target needs 20000 bytes.
    if (pixels.size() < static_cast<size_t>(w) * h * 4) pixels.assign(static_cast<size_t>(w) * h * 4, 0);
    auto texture = std::make_shared<QTexture>(w, h, pixels.data(), false, platform::WrapMode::Clamp);
    QBitmap::recordTexture(texture);
    targetPixmap->setTexture(texture);
    m_drawing->popRenderTarget();
    m_drawing->popMatrices();
    // Keeps the destructor from popping the target and the matrices a second time.
    m_renderTargetActive = false;
}

void QPainter::setScreenMatrix(const QMatrix& m) {
    m_screenMatrix = m;
    initScreenMatrix();
}

void QPainter::initScreenMatrix() {
    if (!m_drawing) return;
    if (m_screenMatrix) {
        m_drawing->setProjection(m_screenMatrix->matrix);
    } else {
        m_drawing->loadPixelProjection(0, static_cast<float>(surfaceSize.width), static_cast<float>(surfaceSize.height),
                                       0);
    }
}

// Transforms add up: a second matrix is multiplied onto the first instead of replacing it. Null
// only switches the transform off and leaves the values in Matrix, and the next matrix then starts
// afresh.
void QPainter::setMatrix(const QMatrix* m) {
    QPainterParameters& p = parameters();
    if (!m) {
        p.matrixUsed = false;
    } else if (p.matrixUsed) {
        p.Matrix.multiply(*m);
    } else {
        p.Matrix.set(*m);
        p.matrixUsed = true;
    }
    updateMatrix();
}

void QPainter::setPreMatrix(const QMatrix* m) {
    QPainterParameters& p = parameters();
    if (!m) {
        p.matrixUsed = false;
    } else if (p.matrixUsed) {
        // The operands are the other way round than in setMatrix. The product is built in
        // tempMatrix because multiply changes the matrix it is called on, and m belongs to the
        // caller.
        tempMatrix.set(*m);
        tempMatrix.multiply(p.Matrix);
        p.Matrix.set(tempMatrix);
    } else {
        p.Matrix.set(*m);
        p.matrixUsed = true;
    }
    updateMatrix();
}

void QPainter::updateMatrix() {
    initScreenMatrix();
    if (m_drawing && parameters().matrixUsed) m_drawing->setModelTransform(parameters().Matrix.matrix);
}

// Spare entries are overwritten before new ones are made, so repeated save and restore pairs of
// the same depth allocate once. The clip is held outside these parameters and is not saved.
void QPainter::save() {
    const QPainterParameters& current = parameters();
    if (savedParameters.size() == static_cast<size_t>(m_savedParametersCount)) {
        savedParameters.push_back(std::make_unique<QPainterParameters>(current));
    } else {
        savedParameters[m_savedParametersCount]->set(current);
    }
    ++m_savedParametersCount;
    if (m_drawing) m_drawing->pushMatrices();
}

void QPainter::restore() {
    assert(m_savedParametersCount > 1 && "restore() without a matching save()");
    // Without asserts an unmatched call is ignored, which keeps the base state and leaves the
    // layer's matrix stack balanced.
    if (m_savedParametersCount <= 1) return;
    --m_savedParametersCount;
    if (m_drawing) m_drawing->popMatrices();
    // The colour now comes from the entry below, so the material has to be chosen again. It also
    // follows the clip as it stands now, not as it was at save().
    updateMaterial();
}

// Red, green and blue are replaced but alpha is multiplied, so repeated calls fade further: after
// setOpacity(0.5), two calls with alpha 0.8 give 0.4 and then 0.32. setOpacity sets alpha
// outright, and restore brings back the saved one.
void QPainter::setColor(Color c) {
    Color& current = parameters().color;
    current = Color(c.r, c.g, c.b, c.a * current.a);
    updateMaterial();
}

void QPainter::setOpacity(float o) {
    parameters().color.a = o;
    updateMaterial();
}

void QPainter::updateMaterial() {
    const Color& c = parameters().color;
    if (isOpaqueWhite(c)) {
        material = m_clippingEnabled ? &material3 : &material1;
        return;
    }
    material = m_clippingEnabled ? &material2 : &material0;
    material->color = c;
}

void QPainter::setClipping(QRect rect) {
    m_clippingEnabled = true;
    m_clippingRect = rect;
    if (m_drawing) {
        // An earlier clip's mask has to go first, or the new one would add to it.
        m_drawing->clear(0, 0, 0, 0, false, true);
        QTexture& stencil = stencilTexture();
        m_drawing->pushMatrices();
        // The mask follows the current transform even while it is switched
        // off, so the clip lies where a draw under that transform would.
        m_drawing->setModelTransform(parameters().Matrix.matrix);
        const float x = static_cast<float>(rect.x), y = static_cast<float>(rect.y);
        const float w = static_cast<float>(rect.w), h = static_cast<float>(rect.h);
        // Four rectangles cover everything outside the clip without overlapping. For a clip at
        // (10, 20) of 30 x 40, the first ends at x 10 and the second begins at x 40, both over the
        // full height; the other two fill the strip between them above y 20 and below y 60.
        drawMaskRect(stencil, QRectF(x - MASK_REACH, -MASK_REACH, MASK_REACH, 2 * MASK_REACH));
        drawMaskRect(stencil, QRectF(x + w, -MASK_REACH, MASK_REACH, 2 * MASK_REACH));
        drawMaskRect(stencil, QRectF(x, -MASK_REACH, w, y + MASK_REACH));
        drawMaskRect(stencil, QRectF(x, y + h, w, MASK_REACH));
        m_drawing->popMatrices();
    }
    updateMaterial();
}

void QPainter::drawMaskRect(QTexture& stencil, const QRectF& r) {
    m_drawing->drawQuad(toPlatform(r), stencil.handle(), WHOLE_TEXTURE, materialMask.shader,
                        materialMask.color.toPlatform());
}

// Only the choice of material changes; the mask itself stays until it is next cleared.
void QPainter::clearClipping() {
    m_clippingEnabled = false;
    updateMaterial();
}

namespace {

// Cuts a quad down to the part of its source that shows anything: drawn
// "over", fully transparent texels change no pixel, yet a software GL (and
// a phone's fill rate) pays for every one. False when nothing shows.
bool trimmedToVisible(platform::Rect& destination, platform::Rect& source, const platform::Rect& visible) {
    // The shares worked out below divide by the source's width and height, so a source that is
    // empty or mirrored is left whole.
    if (!(source.width > 0 && source.height > 0)) return true;
    const float left = std::max(source.x, visible.x),
                right = std::min(source.x + source.width, visible.x + visible.width);
    const float bottom = std::max(source.y, visible.y),
                top = std::min(source.y + source.height, visible.y + visible.height);
    if (!(left < right && bottom < top)) return false;
    if (left == source.x && right == source.x + source.width && bottom == source.y && top == source.y + source.height)
        return true;
    // Both rectangles lose the same shares. With the whole image as source, a visible part of
    // (0.25, 0.5, 0.5, 0.25) and a destination of (100, 100, 200, 80), the quad becomes (150, 120,
    // 100, 20): a quarter is cut off at the left, the right and the top, and half at the bottom.
    const platform::Rect d = destination, s = source;
    // The destination's top edge shows the source's top (larger v).
    destination = {d.x + (left - s.x) / s.width * d.width, d.y + (s.y + s.height - top) / s.height * d.height,
                   (right - left) / s.width * d.width, (top - bottom) / s.height * d.height};
    source = {left, bottom, right - left, top - bottom};
    return true;
}

// Trimming relies on transparent texels changing nothing, which is not taken for granted with
// these two materials. The clip mask itself is drawn with a texel of alpha 0.
bool drawsOver(platform::Material material) {
    return material != platform::Material::Addition && material != platform::Material::Mask;
}

}  // namespace

void QPainter::drawQuad(const QRectF& destination, const QBitmap* pixmap, const platform::Rect& source) {
    assert(pixmap && "drawing a null bitmap");
    if (!pixmap || !m_drawing || !pixmap->texture()) return;
    const platform::Material shader = material ? material->shader : platform::Material::Default;
    const Color tint = material ? material->color : Color::white();
    platform::Rect d = toPlatform(destination), s = source;
    // A repeating image's source may reach beyond it: left whole.
    const bool repeats = pixmap->texture()->wrapMode() == platform::WrapMode::Repeat;
    // visiblePart and s are both in the image's own coordinates here. onTexture may convert s only
    // after the trimming, or an image packed on an atlas page would be cut in the wrong place.
    if (drawsOver(shader) && !repeats && !trimmedToVisible(d, s, pixmap->visiblePart())) return;
    m_drawing->drawQuad(d, pixmap->texture()->handle(), pixmap->onTexture(s), shader, tint.toPlatform());
}

void QPainter::drawPixmap(float x, float y, const QBitmap* pixmap) {
    assert(pixmap && "drawing a null bitmap");
    if (!pixmap) return;
    drawQuad(QRectF(x, y, static_cast<float>(pixmap->w), static_cast<float>(pixmap->h)), pixmap, WHOLE_TEXTURE);
}

void QPainter::drawPixmap(const QRectF& r, const QBitmap* pixmap) { drawQuad(r, pixmap, WHOLE_TEXTURE); }

void QPainter::drawPixmap(const QRectF& r, const QBitmap* pixmap, const QRectF& r2) {
    assert(pixmap && "drawing a null bitmap");
    if (!pixmap) return;
    drawQuad(r, pixmap, sourceRegion(pixmap->w, pixmap->h, r2));
}

// Draws the image's four quarters unscaled in the corners and stretches its middle lines between
// them. A 40 x 20 image in a 100 x 50 rectangle has corners of 20 x 10, with 60 x 30 left in the
// middle. The rectangle should be no smaller than the image, or midW or midH turns negative.
void QPainter::drawStretchedPixmap(const QRectF& r, const QBitmap* pixmap) {
    assert(pixmap && "drawing a null bitmap");
    if (!pixmap) return;
    const float hw = static_cast<float>(pixmap->w) * 0.5f, hh = static_cast<float>(pixmap->h) * 0.5f;
    const float right = r.x + r.w - hw, bottom = r.y + r.h - hh;
    const float midW = r.w - 2 * hw, midH = r.h - 2 * hh;
    drawPixmap(QRectF(r.x, r.y, hw, hh), pixmap, QRectF(0, 0, hw, hh));
    drawPixmap(QRectF(r.x, bottom, hw, hh), pixmap, QRectF(0, hh, hw, hh));
    drawPixmap(QRectF(right, r.y, hw, hh), pixmap, QRectF(hw, 0, hw, hh));
    drawPixmap(QRectF(right, bottom, hw, hh), pixmap, QRectF(hw, hh, hw, hh));
    // A source width or height of 0 takes a single line through the image's centre, so the
    // stretched parts repeat the colours found there.
    drawPixmap(QRectF(r.x + hw, r.y, midW, hh), pixmap, QRectF(hw, 0, 0, hh));
    drawPixmap(QRectF(r.x + hw, bottom, midW, hh), pixmap, QRectF(hw, hh, 0, hh));
    drawPixmap(QRectF(r.x, r.y + hh, hw, midH), pixmap, QRectF(0, hh, hw, 0));
    drawPixmap(QRectF(right, r.y + hh, hw, midH), pixmap, QRectF(hw, hh, hw, 0));
    drawPixmap(QRectF(r.x + hw, r.y + hh, midW, midH), pixmap, QRectF(hw, hh, 0, 0));
}

// Vertices are passed on as they are, without the trimming and the onTexture conversion of
// drawQuad. A null pixmap is allowed and draws with texture handle 0.
void QPainter::drawTriangles(const std::vector<platform::MeshVertex>& vertices, const std::vector<uint16_t>& indices,
                             const QBitmap* pixmap) {
    if (!m_drawing || (pixmap && !pixmap->texture())) return;
    platform::Material shader = material ? material->shader : platform::Material::Default;
    const Color tint = material ? material->color : Color::white();
    // The untinted materials would leave the vertices' colours out.
    if (shader == platform::Material::Default || shader == platform::Material::OpaqueNoColor)
        shader = platform::Material::Opaque;
    else if (shader == platform::Material::OpaqueMaskedNoColor)
        shader = platform::Material::OpaqueMasked;
    const QPainterParameters& p = parameters();
    // The transform goes along with the mesh, so a switched-off one has to be replaced by a
    // default matrix here; Matrix may still hold old values.
    m_drawing->drawMesh(vertices, indices, p.matrixUsed ? p.Matrix.matrix : platform::Matrix4x4{},
                        pixmap ? pixmap->texture()->handle() : 0, shader, tint.toPlatform());
}

void QPainter::clear(float red, float green, float blue, float alpha) {
    if (m_drawing) m_drawing->clear(red, green, blue, alpha, true, true);
}
