#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/geometry/QSize.h"
#include "framework/graphics/Color.h"
#include "game/terrain/RowGradient.h"
#include "platform/host.h"

class QBitmap;
class QContext;
class QPainter;
class QXmlObject;

// The sky: one wide image cut into horizontal bands that scroll at their own
// speeds (parallax), drawn upward from the horizon, and a faded copy of it
// for the reflection in the water. It also gives the scene its colour.
// Where the image is a plain gradient it is drawn from vertex colours, the
// image itself only where its clouds are (RowGradient); the picture is the
// same.
class Sky {
public:
    static constexpr const char* FILE_NAME = "scene/sky/skies.xml";
    // What a sky may ask for: bands (each is three draws a frame) and their
    // parallax factors.
    static constexpr size_t MAX_BANDS = 64;
    static constexpr float MAX_SPEED = 100;
    static constexpr size_t COPIES_PER_BAND = 3;

    // One band: the image row of its upper edge and its parallax factor.
    struct Slice {
        int y = 0;
        float speed = 1;
    };
    // Where one copy of a band goes: screen rectangle and image rows (from
    // the top of the source image).
    struct BandDraw {
        platform::Rect destination;
        platform::Rect source;
    };

    // The sky file's tree, or null without the file. Every mission and every
    // sky the content check looks at needs it, and a damaged file (100,000
    // bands, elements nested 100,000 deep) is slow to read: it is read again
    // only when its text has changed.
    static std::shared_ptr<const QXmlObject> readFile();

    static std::unique_ptr<Sky> get(QContext& context, const std::string& path, const std::string& name, QSize bgSize);
    void load(QContext& context, const std::string& path, const std::string& name, QSize bgSize);
    void readSlices(QContext& context, const std::string& name);

    QSize size() const { return m_size; }
    static float width(float sw) { return static_cast<float>(static_cast<int>(sw * 1.4f)); }
    float getSkyX(float sw, float x, int level) const;
    // The copies draw() paints: three per band, lowest band first.
    std::vector<BandDraw> bands(float sw, float x, float y, bool reflection) const;
    void draw(QPainter& painter, float sw, float x, float y, bool reflection);

    // The scene colour: a pixel of the lower middle of the image (opaque
    // white without an image).
    Color getColor() const;
    Color getColor(int) const { return getColor(); }

    // The image as its gradient, when its logical size is its pixel size.
    static RowGradient gradientOf(const QBitmap* image);
    // A half-size copy of sky whose rows fade in from the top.
    static std::shared_ptr<QBitmap> createSkyReflectionBmp(const QBitmap& sky);
    // The reflection copy's opacity in row `row` of `rows`.
    static int reflectionAlpha(int row, int rows);
    // The name without its extension; a leading "." is part of the name.
    static std::string withoutExtension(const std::string& name);

    const std::vector<Slice>& slices() const { return m_slices; }
    const std::shared_ptr<QBitmap>& bitmap() const { return m_bitmap; }
    const std::shared_ptr<QBitmap>& reflectionBitmap() const { return m_reflectionBitmap; }

private:
    // Each copy of a band as the gradient sees it, into m_copies.
    void copiesOf(const BandDraw* draws, size_t count);
    // False when the gradient cannot stand in for the image.
    bool drawGradient(QPainter& painter, const std::vector<BandDraw>& draws, bool reflection);

    std::shared_ptr<QBitmap> m_bitmap;
    std::shared_ptr<QBitmap> m_reflectionBitmap;
    std::vector<Slice> m_slices;
    QSize m_size;
    RowGradient m_gradient, m_reflectionGradient;
    // The strips of each band (the sky's, then the reflection's), found once
    // for the band's rows.
    struct BandCuts {
        float top = 0, bottom = 0;
        std::vector<float> cuts;
    };
    std::vector<BandCuts> m_bandCuts[2];
    // The triangles of one draw, kept to be filled again the next frame.
    std::vector<platform::MeshVertex> m_gradientVertices, m_imageVertices;
    std::vector<uint16_t> m_gradientIndices, m_imageIndices;
    std::vector<RowGradient::Copy> m_copies;
};
