#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GroundTiles.h"

// What the checker has learnt so far about a built content folder, and the
// problems it found, one line each: "file: element: problem".
struct CheckContext {
    std::filesystem::path dir;
    std::vector<std::string> problems;

    std::map<std::string, std::string> models;  // object id -> "airplane", "machine", "plain"
    std::map<std::string, float> modelScales;
    std::map<std::string, std::vector<std::string>> modelWeapons;
    std::set<std::string> friends;  // models of the player's side
    std::set<std::string> smokes;
    std::set<std::string> weapons;
    std::map<std::string, TileShape> tiles;
    std::set<std::string> skies;

    void problem(const std::string& file, const std::string& element, const std::string& what);
    bool exists(const std::string& name) const;
    // The image decodes; otherwise a problem naming file and element.
    bool checkImage(const std::string& image, const std::string& file, const std::string& element);
    std::string modelKind(const std::string& id) const;
};

// Runs every check over a built content folder; the problems are in the result.
std::vector<std::string> checkContent(const std::filesystem::path& dir);

void checkModels(CheckContext& c);
void checkWeapons(CheckContext& c);
void checkGrounds(CheckContext& c);
void checkSkies(CheckContext& c);
void checkScenes(CheckContext& c);
void checkMissions(CheckContext& c);
// The joins of one scene's own tiles, whatever comes before it.
void checkSceneJoins(CheckContext& c, const std::string& scene);
void checkFonts(CheckContext& c);
void checkViewImages(CheckContext& c);
