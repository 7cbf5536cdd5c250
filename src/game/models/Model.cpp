/*
 * Loads a model's images together with those of its debris and smoke, and fills in the sizes its
 * definition left open. load sees to the dependent models first, then reads the images once;
 * unload drops them, so the next load reads them again. The intact and destroyed lists run side by
 * side, one index meaning the same picture in both.
 */
#include "game/models/Model.h"

#include "game/models/SmokeModel.h"
#include "game/sim/World.h"

int Model::width() const { return m_images.empty() ? 0 : m_images.front().width; }
int Model::height() const { return m_images.empty() ? 0 : m_images.front().height; }

const ObjImage* Model::getImage(int index, bool destroyed) const {
    const std::vector<ObjImage>& images = destroyed ? m_imagesDestroyed : m_images;
    // A slot can be present yet hold no image, as for a model that disappears when killed.
    if (index < 0 || index >= static_cast<int>(images.size()) || !images[index]) return nullptr;
    return &images[index];
}

void Model::unload() {
    m_images.clear();
    m_imagesDestroyed.clear();
}

ObjImage Model::createDestroyedImage(QContext* context, const ObjImage& bitmap, const ObjImage* maskPixmap) {
    return ObjImageLoader::current().createDestroyedImage(context, bitmap, maskPixmap);
}

bool Model::loadDependencies(World& world, const Color& color) {
    // Runs on every call, so that dependent models dropped between missions
    // come back with the model that uses them.
    if (fragmentModel && !fragmentModel->load(world, color)) return false;
    if (smokeModel && !smokeModel->load(world, color)) return false;
    return true;
}

void Model::loadImages(World& world) {
    ObjImageLoader& loader = ObjImageLoader::current();
    const float s = world.imageScale();
    const std::string base = "obj/" + name;
    const ObjImage shared = hitpoints > 0 ? loader.load(base + "-d.png", s) : ObjImage{};
    ObjImage mask;
    bool maskLoaded = false;
    // Images are "name.png", "name.1.png", "name.2.png" and so on; the first missing number ends
    // the list.
    for (int i = 0;; ++i) {
        ObjImage image = loader.load(i == 0 ? base + ".png" : base + "." + std::to_string(i) + ".png", s);
        if (!image) break;
        if (hitpoints > 0) {
            if (shared) {
                m_imagesDestroyed.push_back(shared);
            } else if (type(ModelTypeDisappearOnKill)) {
                // An empty image holds the place, so later indexes still match m_images.
                m_imagesDestroyed.push_back(ObjImage{});
            } else {
                if (type(ModelTypeCollapse) && !maskLoaded) {
                    mask = loader.load("obj/destroy_mask.png", s);
                    // Set even when the mask is missing, so it is looked for only once.
                    maskLoaded = true;
                }
                m_imagesDestroyed.push_back(createDestroyedImage(world.context(), image, mask ? &mask : nullptr));
            }
        }
        m_images.push_back(std::move(image));
    }
}

bool Model::load(World& world, const Color& color) {
    if (!loadDependencies(world, color)) return false;
    if (isLoaded()) return true;
    loadImages(world);
    if (m_images.empty()) return false;
    const float h = static_cast<float>(m_images.front().height);
    zeroHeight = 0.25f * h;
    // A base height that was given wins. Otherwise an image 80 high sets both heights to 20.
    if (baseHeight != 0) {
        zeroHeight = baseHeight;
    } else {
        baseHeight = 0.25f * h;
    }
    if (hitWidth < 0) hitWidth = 0.4f * m_images.front().width;
    if (hitHeight < 0) hitHeight = 0.4f * h;
    return true;
}
