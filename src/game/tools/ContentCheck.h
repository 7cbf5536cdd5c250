#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class DecodedImages;
class QContext;
class Skyfray;

// Loads the content in use through the game's own loaders - the model and
// weapon files with every image (intact and destroyed), the ground catalogue
// and its tiles, every sky, every scene, every mission of every campaign, the
// fonts and the interface images - and reports each problem as one line
// naming the file and the element.
class ContentCheck {
public:
    using Report = std::function<void(const std::string&)>;

    ContentCheck(QContext& context, Report report) : m_context(context), m_report(std::move(report)) {}

    // sceneFiles: the scene files to load on their own ("scene/coast.xml"),
    // since the packaged content cannot be listed from inside the game.
    // Returns the number of problems found. Problems alike but for their
    // numbers are reported in their first few lines and a count.
    int run(const std::vector<std::string>& sceneFiles);

private:
    void checkModels(Skyfray& game);
    void checkTiles(Skyfray& game);
    void checkSkies(Skyfray& game);
    void checkFonts();
    void checkInterfaceImages(Skyfray& game);
    void checkScene(const std::string& file);
    void checkGroundTags(const std::string& file);
    void checkCampaigns(Skyfray& game);
    void checkMission(Skyfray& game, const std::string& file);
    void checkJoins(Skyfray& game, const std::string& file);
    void checkNumbers(const std::string& file, bool positionsAreNumbers);
    void checkSounds(Skyfray& game);
    // A sound effect longer than this is a music track or a mistake.
    static constexpr float MAX_EFFECT_SECONDS = 20;
    static constexpr float MAX_MUSIC_SECONDS = 1200;
    // Reports the images asked for in vain since the last call, except the
    // numbered and destroyed images a model may leave out.
    void reportMissing(const std::string& owner);
    void problem(const std::string& line);
    void reportAlikeCounts();

    static constexpr int ALIKE_SHOWN = 3;
    struct Alike {
        std::string first;
        int count;
    };

    QContext& m_context;
    Report m_report;
    DecodedImages* m_images = nullptr;
    int m_problems = 0;
    std::unordered_map<std::string, Alike> m_alike;
    std::vector<std::string> m_alikeOrder;
};
