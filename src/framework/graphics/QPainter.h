#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "framework/geometry/QMatrix.h"
#include "framework/geometry/QRect.h"
#include "framework/geometry/QRectF.h"
#include "framework/geometry/QSize.h"
#include "framework/graphics/Color.h"
#include "framework/graphics/QMaterial.h"
#include "framework/graphics/QPainterParameters.h"
#include "platform/host.h"

class QBitmap;
class QTexture;

// The one drawing interface: bitmaps drawn as textured quads under a current
// transform, colour and opacity, optionally clipped to a rectangle, onto the
// screen or (offscreen painter) into a bitmap. Coordinates are pixels of the
// target with y downward. Everything draws at once through the drawing layer;
// without a drawing layer nothing is drawn, the state still works.
class QPainter {
public:
    enum class QAlign { Center = 0, Left = 1, Right = 2 };

    // The screen painter, on the context's drawing layer.
    QPainter();
    // An offscreen painter: draws into a copy of pixmap, which render() hands
    // back to pixmap as its new texture.
    explicit QPainter(QBitmap* pixmap, int zDepth = 0, const QMatrix* screenMatrix = nullptr);
    ~QPainter();
    QPainter(const QPainter&) = delete;
    QPainter& operator=(const QPainter&) = delete;

    void Initialize();
    // Finishes an offscreen painter; nothing for the screen painter.
    void render();
    QSize size() const { return surfaceSize; }

    // Transform
    void setScreenMatrix(const QMatrix& m);
    void initScreenMatrix();
    // m applies after the current matrix; null switches the matrix off, so
    // that the next setMatrix replaces it.
    void setMatrix(const QMatrix* m);
    void setMatrix(const QMatrix& m) { setMatrix(&m); }
    // m in place of the current matrix.
    void replaceMatrix(const QMatrix& m) {
        setMatrix(nullptr);
        setMatrix(&m);
    }
    // m applies before the current matrix.
    void setPreMatrix(const QMatrix* m);
    void setPreMatrix(const QMatrix& m) { setPreMatrix(&m); }
    void updateMatrix();
    // The current matrix itself, in use or not.
    QMatrix& matrix() { return parameters().Matrix; }
    bool matrixUsed() const { return parameters().matrixUsed; }

    // State stack
    void save();
    void restore();
    int savedParametersCount() const { return m_savedParametersCount; }
    size_t savedParametersSize() const { return savedParameters.size(); }

    // Colour
    Color color() const { return parameters().color; }
    // Takes c's red, green and blue; its alpha multiplies the current opacity.
    void setColor(Color c);
    float opacity() const { return parameters().color.a; }
    void setOpacity(float o);
    QMaterial* getMaterial() const { return material; }
    void setMaterial(QMaterial* m) { material = m; }
    void updateMaterial();

    // Clipping: the rectangle under the current matrix, until cleared.
    void setClipping(QRect rect);
    void clearClipping();
    bool clippingEnabled() const { return m_clippingEnabled; }
    QRect clippingRect() const { return m_clippingRect; }

    // Drawing. A null bitmap is a programming error: it asserts in debug
    // builds and draws nothing otherwise.
    void drawPixmap(float x, float y, const QBitmap* pixmap);
    void drawPixmap(const QRectF& r, const QBitmap* pixmap);
    // r2: the source region in the bitmap's logical pixels, from the top left.
    void drawPixmap(const QRectF& r, const QBitmap* pixmap, const QRectF& r2);
    // Nine slices: the corners at their own size, the edges and the centre
    // stretched from the image's middle column and row.
    void drawStretchedPixmap(const QRectF& r, const QBitmap* pixmap);
    // Triangles (three indices each) in the painter's space, under its
    // matrix, clipping and colour, each vertex tinted by its own colour as
    // well; u and v are coordinates on the bitmap's texture. Without a bitmap
    // the colours alone are drawn.
    void drawTriangles(const std::vector<platform::MeshVertex>& vertices, const std::vector<uint16_t>& indices,
                       const QBitmap* pixmap);

    void drawPixmap(float x, float y, const std::shared_ptr<QBitmap>& pixmap) { drawPixmap(x, y, pixmap.get()); }
    void drawPixmap(const QRectF& r, const std::shared_ptr<QBitmap>& pixmap) { drawPixmap(r, pixmap.get()); }
    void drawPixmap(const QRectF& r, const std::shared_ptr<QBitmap>& pixmap, const QRectF& r2) {
        drawPixmap(r, pixmap.get(), r2);
    }
    void drawStretchedPixmap(const QRectF& r, const std::shared_ptr<QBitmap>& pixmap) {
        drawStretchedPixmap(r, pixmap.get());
    }

    // Clears colour and depth of the whole target.
    void clear(float red, float green, float blue, float alpha);
    platform::DrawingLayer* drawingLayer() const { return m_drawing; }
    const std::optional<QMatrix>& screenMatrix() const { return m_screenMatrix; }

    // The shared materials, made on first use.
    static QMaterial material0, material1, material2, material3, materialMask;

private:
    QPainterParameters& parameters() { return *savedParameters[m_savedParametersCount - 1]; }
    const QPainterParameters& parameters() const { return *savedParameters[m_savedParametersCount - 1]; }
    void drawQuad(const QRectF& destination, const QBitmap* pixmap, const platform::Rect& source);
    void drawMaskRect(QTexture& stencil, const QRectF& r);

    platform::DrawingLayer* m_drawing;
    std::vector<std::unique_ptr<QPainterParameters>> savedParameters;
    int m_savedParametersCount = 0;
    QBitmap* targetPixmap = nullptr;
    bool m_clippingEnabled = false;
    QRect m_clippingRect{0, 0, -1, -1};
    QMatrix tempMatrix;
    QMaterial* material = nullptr;
    bool m_renderTargetActive = false;
    QSize surfaceSize;
    std::optional<QMatrix> m_screenMatrix;
};
