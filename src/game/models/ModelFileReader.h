#pragma once

#include <memory>
#include <string>

class Model;
class ModelCatalog;
class QXmlObject;
class SmokeModel;
class WeaponModel;
class World;

// Reads the object and weapon model files into the catalogue. References to
// other models (fragments, smoke, puffs) are looked up through the world as
// the file is read, so they must be defined earlier. A bad entry is logged
// with the file and element and skipped; reading goes on.
class ModelFileReader {
public:
    ModelFileReader(World& world, ModelCatalog& catalog) : m_world(world), m_catalog(catalog) {}

    // A file that cannot be opened is skipped: false.
    bool readObjectFile(const std::string& filename);
    bool readWeaponFile(const std::string& filename);

    std::unique_ptr<Model> readModel(const QXmlObject& xml);
    void setModel(Model& m, const QXmlObject& xml);
    std::unique_ptr<SmokeModel> readSmokeModel(const QXmlObject& xml);
    std::unique_ptr<WeaponModel> readWeaponModel(const QXmlObject& xml);

private:
    void readMachine(Model& m, const QXmlObject& xml);
    void readAttachments(Model& m, const QXmlObject& xml);
    void readWeaponFields(WeaponModel& m, const QXmlObject& xml);
    void problem(const QXmlObject& xml, const std::string& text) const;

    World& m_world;
    ModelCatalog& m_catalog;
    std::string m_filename;
};
