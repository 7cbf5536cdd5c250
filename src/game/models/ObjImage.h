#pragma once

#include <memory>
#include <string>

class QBitmap;
class QContext;

// One image of a model: the bitmap and its logical size. The size is kept
// beside the bitmap so that the physics (base heights, hit boxes, splash
// sizes) never needs the drawing code.
struct ObjImage {
    std::shared_ptr<QBitmap> bitmap;
    int width = 0;
    int height = 0;
    bool present = false;

    explicit operator bool() const { return present; }
};

// Where model images come from. The game installs the loader that reads
// packaged bitmaps; tests install one that answers from a table of sizes.
class ObjImageLoader {
public:
    virtual ~ObjImageLoader() = default;
    // The packaged image `name` ("obj/x.png") at the given scale; an image
    // that is not present when there is none.
    virtual ObjImage load(const std::string& name, float scale) = 0;
    // The image darkened by half; with a mask only its lower part, masked.
    virtual ObjImage createDestroyedImage(QContext* context, const ObjImage& image, const ObjImage* mask) = 0;

    // The packaged bitmaps unless another loader is installed.
    static ObjImageLoader& current();
    // nullptr puts back the packaged bitmaps.
    static void install(ObjImageLoader* loader);
};
