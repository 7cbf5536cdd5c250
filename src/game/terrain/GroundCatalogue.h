#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/terrain/GroundPixmap.h"
#include "game/terrain/GroundSurface.h"

class QXmlObject;
class SurfaceModels;

// The surface materials and tile kinds of the game, read once from the
// ground catalogue when the content is loaded. Tile kinds are keyed by their
// image file name (relative to "scene/"), surfaces by their name.
class GroundCatalogue {
public:
    static constexpr const char* FILE_NAME = "scene/grounds.xml";
    static constexpr const char* SCENE_PATH = "scene/";
    // How far the sea bed lies below a water tile's surface, times the scale.
    static constexpr float WATER_DEPTH = 160;
    // Rows below the mirror line when a profile does not give them, in image pixels.
    static constexpr float DEFAULT_BOTTOM = 10;
    static constexpr float ELASTICITY = 0.9f;

    // Reads the packaged catalogue; a missing file leaves it as it is. A bad
    // entry costs one log line and is skipped, and reading goes on, so this
    // is always true.
    bool read(SurfaceModels& models, float scale);
    // Reads the children of a catalogue's root element; fileName names it in
    // log lines.
    bool read(const QXmlObject& root, const std::string& fileName, SurfaceModels& models, float scale);

    // The tile kind with its image and surface models loaded, or null when
    // the catalogue has no such name.
    GroundPixmap* getGroundPixmap(const std::string& name, SurfaceModels& models, float imageScale);
    // The tile kind as it is, loaded or not, or null.
    GroundPixmap* find(const std::string& name) const;
    GroundSurface* surface(const std::string& name) const;
    // Drops every tile image; they are loaded again on next use.
    void clearGroundPixmaps();

    const std::map<std::string, std::unique_ptr<GroundSurface>>& surfaces() const { return m_surfaces; }
    const std::map<std::string, std::unique_ptr<GroundPixmap>>& groundPixmaps() const { return m_groundPixmaps; }

private:
    void readSurface(const QXmlObject& xml, const std::string& fileName, SurfaceModels& models);
    void readGround(const QXmlObject& xml, const std::string& fileName, float scale);
    Model* readSurfaceModel(const std::string& id, const std::string& fileName, const std::string& surfaceName,
                            SurfaceModels& models);

    std::map<std::string, std::unique_ptr<GroundSurface>> m_surfaces;
    std::map<std::string, std::unique_ptr<GroundPixmap>> m_groundPixmaps;
};
