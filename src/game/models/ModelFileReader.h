#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class MachineModel;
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
    // How many weapon models the weapon file gave.
    int weaponsRead() const { return m_weaponsRead; }

    // How deep the parts of a model may mount parts of their own; deeper
    // ones are not made.
    static constexpr int MAX_PART_DEPTH = 8;
    // Parts attached to one model directly: a tank has four.
    static constexpr size_t MAX_PARTS = 64;

    // After both files: reports a machine's weapon that names no weapon
    // model, and drops (with a problem line) a part of an unknown id and the parts after it,
    // and a part that leads back to its own carrier, so that making the parts
    // of an object always ends.
    void checkReferences(const std::string& filename) const;

    std::unique_ptr<Model> readModel(const QXmlObject& xml);
    void setModel(Model& m, const QXmlObject& xml);
    std::unique_ptr<SmokeModel> readSmokeModel(const QXmlObject& xml);
    std::unique_ptr<WeaponModel> readWeaponModel(const QXmlObject& xml);

private:
    void readMachine(Model& m, const QXmlObject& xml);
    void readAimLimits(MachineModel& machine, const QXmlObject& xml);
    void checkPlaneHeight(Model& plane, const QXmlObject& xml) const;
    void readAttachments(Model& m, const QXmlObject& xml);
    // Names each word of a "type" that is none the game knows.
    void checkTypeWords(const QXmlObject& xml, const std::string& type) const;
    void readWeaponFields(WeaponModel& m, const QXmlObject& xml);
    void breakCycles(const std::vector<std::string>& ids,
                     const std::function<void(const std::string&, const std::string&)>& report) const;
    void problem(const QXmlObject& xml, const std::string& text) const;
    // The attribute as a number within what a model may ask for (cut, with a
    // problem line, when beyond), or otherwise when it is absent.
    float number(const QXmlObject& xml, const char* name, float otherwise) const;

    World& m_world;
    ModelCatalog& m_catalog;
    std::string m_filename;
    int m_weaponsRead = 0;
};
