#pragma once

#include <string>
#include <vector>

#include "framework/graphics/Color.h"
#include "game/models/AttachedModel.h"
#include "game/models/ObjImage.h"

class QContext;
class SmokeModel;
class World;

// A kind of object: its images, hit box, hitpoints, physical constants and
// behaviour flags, and the debris and smoke it makes.
class Model {
public:
    // Bits of m_type.
    static constexpr int ModelTypeStatic = 1;
    static constexpr int ModelTypeFriend = 2;
    static constexpr int ModelTypeEnemy = 4;
    static constexpr int ModelTypeCollapse = 8;
    static constexpr int ModelTypeFloating = 16;
    static constexpr int ModelTypeReflecting = 32;
    static constexpr int ModelTypeBurning = 64;
    static constexpr int ModelTypeDisappearOnKill = 128;
    static constexpr int ModelTypeStanding = 256;
    static constexpr int ModelTypeNoColor = 512;
    static constexpr int ModelTypeNoClipping = 1024;
    static constexpr int ModelTypeHide = 2048;
    static constexpr int ModelTypeRolling = 4096;
    // A mounted gun that swings its barrel over the top: aimed past the
    // vertical it is drawn turned to the other side, never upside down.
    static constexpr int ModelTypeSwivel = 8192;

    // Bits of shootType: what a machine of this kind shoots at.
    static constexpr int ShootTypeNone = 0;
    static constexpr int ShootTypeAir = 1;
    static constexpr int ShootTypeSurface = 2;

    virtual ~Model() = default;

    // Loads the images (and those of the fragment and smoke models) if they
    // are not loaded yet. False when the model has no image at all.
    virtual bool load(World& world, const Color& color);
    virtual float airTraction() const { return 0.01f; }
    virtual float getRestAngle() const { return 0; }

    // Size of image 0; the model must be loaded.
    int width() const;
    int height() const;
    bool canHit() const { return hitpoints > 0; }
    // nullptr when the index is outside the list or no image is there.
    const ObjImage* getImage(int index, bool destroyed) const;
    int imageCount() const { return static_cast<int>(m_images.size()); }
    bool isLoaded() const { return !m_images.empty(); }
    bool type(int bits) const { return (m_type & bits) == bits; }
    void setType(int bits, bool enabled) { m_type = enabled ? (m_type | bits) : (m_type & ~bits); }
    void unload();

    static ObjImage createDestroyedImage(QContext* context, const ObjImage& bitmap, const ObjImage* maskPixmap);

    std::string name;
    float hitWidth = -1;
    float hitHeight = 1;
    float hitpoints = 0;
    float baseHeight = 0;
    float centerY = 0;
    float zeroHeight = 0;
    float gravity = 0.15f;
    float weight = 0;
    float scale = 1;
    int ticks = 0;
    int shootType = ShootTypeNone;
    std::vector<AttachedModel> attachedModels;
    Model* fragmentModel = nullptr;
    SmokeModel* smokeModel = nullptr;
    float blow = 0;
    std::string killSound;
    int m_type = ModelTypeStatic;
    std::vector<ObjImage> m_images;
    std::vector<ObjImage> m_imagesDestroyed;

protected:
    bool loadDependencies(World& world, const Color& color);
    void loadImages(World& world);
};
