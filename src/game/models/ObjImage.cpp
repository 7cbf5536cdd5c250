#include "game/models/ObjImage.h"

#include "framework/core/QContext.h"
#include "framework/data/QFile.h"
#include "framework/graphics/ContentAtlas.h"
#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QEditableBitmap.h"
#include "framework/graphics/QPainter.h"

namespace {

ObjImage wrap(std::shared_ptr<QBitmap> bitmap) {
    ObjImage image;
    if (!bitmap) return image;
    image.width = bitmap->width();
    image.height = bitmap->height();
    image.present = true;
    image.bitmap = std::move(bitmap);
    return image;
}

// The packaged bitmaps. Model loading probes numbered images until one is
// missing, which is normal data, so a missing image is checked for quietly
// before the bitmap loader (which logs what it cannot find) is asked. A
// packed image is in the content as a place on its atlas page.
class BitmapImages : public ObjImageLoader {
public:
    ObjImage load(const std::string& name, float scale) override {
        const platform::ContentStore* content = QContext::instance().platform().content;
        if (!content) return {};
        const std::string assetName = QFile::GetAssetName(name);
        if (!content->contains(assetName, platform::AssetKind::Image) &&
            !content->contains(name, platform::AssetKind::Data) && !ContentAtlas::find(*content, assetName)) {
            return {};
        }
        return wrap(QBitmap::load(name, scale));
    }

    ObjImage createDestroyedImage(QContext*, const ObjImage& image, const ObjImage* mask) override {
        const QBitmap* bitmap = image.bitmap.get();
        const QBitmap* maskBitmap = mask ? mask->bitmap.get() : nullptr;
        if (!bitmap) return {};
        // Collapsing kinds keep only their lower part: the mask's height
        // when scaled to the image's width.
        int rows = bitmap->h;
        if (maskBitmap && maskBitmap->w > 0) rows = std::min(bitmap->w * maskBitmap->h / maskBitmap->w, bitmap->h);
        std::shared_ptr<QEditableBitmap> copy = bitmap->toEditable(QRect(0, bitmap->h - rows, bitmap->w, rows));
        if (!copy) return {};
        QPainter painter(copy.get());
        painter.setColor(Color(0, 0, 0, 1));
        painter.setOpacity(0.5f);
        // The shade is the kept rows themselves, so it lies exactly over them.
        const float w = static_cast<float>(bitmap->w), kept = static_cast<float>(rows);
        const QRectF all(0, 0, w, kept);
        painter.drawPixmap(all, bitmap, QRectF(0, static_cast<float>(bitmap->h - rows), w, kept));
        if (maskBitmap) painter.drawPixmap(all, maskBitmap);
        painter.render();
        return wrap(copy);
    }
};

BitmapImages bitmapImages;
ObjImageLoader* installed = &bitmapImages;

}  // namespace

ObjImageLoader& ObjImageLoader::current() { return *installed; }

void ObjImageLoader::install(ObjImageLoader* loader) { installed = loader ? loader : &bitmapImages; }
