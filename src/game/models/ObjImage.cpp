#include "game/models/ObjImage.h"

#include "framework/data/QFile.h"
#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QEditableBitmap.h"
#include "framework/graphics/QPainter.h"
#include "framework/shell/QContext.h"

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
// before the bitmap loader (which logs what it cannot find) is asked.
class BitmapImages : public ObjImageLoader {
public:
    ObjImage load(const std::string& name, float scale) override {
        const platform::ContentStore* content = QContext::instance().platform().content;
        if (!content) return {};
        if (!content->load(QFile::GetAssetName(name), platform::AssetKind::Image) &&
            !content->load(name, platform::AssetKind::Data)) {
            return {};
        }
        return wrap(QBitmap::load(name, scale));
    }

    ObjImage createDestroyedImage(QContext*, const ObjImage& image, const ObjImage* mask) override {
        const QBitmap* bitmap = image.bitmap.get();
        const QBitmap* maskBitmap = mask ? mask->bitmap.get() : nullptr;
        if (!bitmap) return {};
        std::shared_ptr<QEditableBitmap> copy;
        if (maskBitmap && maskBitmap->w > 0) {
            // Collapsing kinds keep only their lower part: the mask's height
            // when scaled to the image's width.
            const int c = std::min(bitmap->w * maskBitmap->h / maskBitmap->w, bitmap->h);
            copy = bitmap->toEditable(QRect(0, bitmap->h - c, bitmap->w, c));
        } else {
            copy = bitmap->toEditable();
        }
        if (!copy) return {};
        QPainter painter(copy.get());
        painter.setColor(Color(0, 0, 0, 1));
        painter.setOpacity(0.5f);
        const QRectF whole(0, 0, static_cast<float>(bitmap->w), static_cast<float>(bitmap->h));
        painter.drawPixmap(whole, bitmap);
        if (maskBitmap) painter.drawPixmap(whole, maskBitmap);
        painter.render();
        return wrap(copy);
    }
};

BitmapImages bitmapImages;
ObjImageLoader* installed = &bitmapImages;

}  // namespace

ObjImageLoader& ObjImageLoader::current() { return *installed; }

void ObjImageLoader::install(ObjImageLoader* loader) { installed = loader ? loader : &bitmapImages; }
