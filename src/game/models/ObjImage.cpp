#include "game/models/ObjImage.h"

namespace {

// Used until the game installs its bitmap loader: every image is missing, so
// every model lookup gives none instead of a model without images.
class NoImages : public ObjImageLoader {
public:
    ObjImage load(const std::string&, float) override { return {}; }
    ObjImage createDestroyedImage(QContext*, const ObjImage&, const ObjImage*) override { return {}; }
};

NoImages noImages;
ObjImageLoader* installed = &noImages;

}  // namespace

ObjImageLoader& ObjImageLoader::current() { return *installed; }

void ObjImageLoader::install(ObjImageLoader* loader) { installed = loader ? loader : &noImages; }
