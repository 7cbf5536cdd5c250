/*
 * Reads a campaign's XML file into pages of mission pins, keeping file order. A page without
 * missions is still listed.
 */
#include "game/progress/CampaignFile.h"

#include "framework/data/QFile.h"
#include "framework/data/QXmlObject.h"
#include "framework/data/QXmlValues.h"

// Campaign 0 is read from "mission/0/1.xml".
std::string CampaignFile::fileName(int campaignId) {
    return "mission/" + std::to_string(campaignId) + "/" + std::to_string(campaignId + 1) + ".xml";
}

std::optional<CampaignFile> CampaignFile::load(int campaignId) {
    std::unique_ptr<Stream> stream = QFile::open(fileName(campaignId));
    // Only a file that fails to open gives null; one without page elements gives a campaign with
    // no pages.
    if (!stream) return std::nullopt;
    const QXmlObject root = QXmlObject::read(*stream);
    CampaignFile campaign;
    for (const QXmlObject& pageXml : root.objects) {
        if (pageXml.name != "page") continue;
        Page& page = campaign.pages.emplace_back();
        int label = 0;
        for (const QXmlObject& child : pageXml.objects) {
            // Counted before the name test: mission, other, mission gives labels 1 and 3.
            ++label;
            if (child.name != "mission") continue;
            Mission& mission = page.missions.emplace_back();
            mission.x = attributeFloat(child, "x", 0);
            mission.y = attributeFloat(child, "y", 0);
            mission.extra = child.attribute("extra") != nullptr;
            mission.label = label;
        }
    }
    return campaign;
}
