/*
 * Writes the game's present state as JSON text, built front to back in a single string stream.
 * stateLine puts down the mission, player and object fields, lets writeMenus append the menu
 * fields to the same stream, then adds the draw count and the closing brace. No JSON library
 * checks the result, so each piece must supply its own commas, quotes and brackets in the right
 * order.
 */
#include <cmath>
#include <sstream>

#include "framework/core/QContext.h"
#include "framework/menus/QMenuTouchables.h"
#include "game/app/Skyfray.h"
#include "game/objects/AirplaneObj.h"

// The state line a scripted run writes: one JSON object that tests and tools
// read instead of pixels.

namespace {

const char* modeName(SkyfrayEngine::Mode mode) {
    switch (mode) {
        case SkyfrayEngine::Mode::Play:
            return "Play";
        case SkyfrayEngine::Mode::Paused:
            return "Paused";
        case SkyfrayEngine::Mode::Failed:
            return "Failed";
        case SkyfrayEngine::Mode::Completed:
            return "Completed";
    }
    // Reached only by a value outside the four enumerators; the switch has no default.
    return "Paused";
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            // The cast matters where char is signed: bytes of 0x80 and up would be negative there
            // and pass for control characters. With it they are copied unchanged.
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // Six characters and the terminating zero take seven of the eight bytes.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// An unset optional and an empty set both count as 0.
template <class Set>
size_t sizeOf(const std::optional<Set>& set) {
    return set ? set->size() : 0;
}

}  // namespace

std::string Skyfray::runnerMissionString() const {
    // The runner's own notation, so a state line names the mission the way
    // --mission asked for it: campaign folder, then page and mission from 1.
    return std::to_string(getCampaignId()) + "-" + std::to_string(getPageId() + 1) + "-" +
           std::to_string(getMissionId() + 1);
}

// Starts with a comma and leaves the outer object open, so it must follow a complete field.
void Skyfray::writeMenus(std::ostream& out) {
    out << ",\"menu\":" << quoted(shownScreen()) << ",\"transition\":" << (m_menus.isTransitioning() ? "true" : "false")
        << ",\"items\":[";
    bool first = true;
    for (const QMenuTouchables::Entry& e : QMenuTouchables::collect(m_menus)) {
        out << (first ? "" : ",") << "{\"rect\":[" << e.rect.x << "," << e.rect.y << "," << e.rect.w << "," << e.rect.h
            << "],\"msg\":" << quoted(e.item->msg ? QMenuTouchables::className(*e.item->msg) : "")
            << ",\"text\":" << quoted(QMenuTouchables::textOf(*e.item)) << "}";
        first = false;
    }
    out << "]";
}

namespace {

// Rejects infinities as well as NaN.
bool finite(const PointF3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

// Objects whose position or angle is not a number: a soak run's alarm.
int Skyfray::nonFiniteObjs() {
    int count = 0;
    for (Obj* obj : objs()) {
        // An object counts once, even when both its position and its angle are bad.
        if (!finite(obj->pos()) || !std::isfinite(obj->angle())) ++count;
    }
    // The player's speed adds a count of its own, apart from the objects' loop.
    if (playerPlane() && !finite(playerPlane()->speed)) ++count;
    return count;
}

std::string Skyfray::stateLine(int frame) {
    // The stream keeps its default six significant digits: 12345.678 is written as 12345.7.
    std::ostringstream out;
    out << "{\"frame\":" << frame << ",\"mode\":\"" << modeName(mode())
        << "\",\"endText\":" << quoted(mission().endText) << ",\"missionStars\":[";
    for (int i = 0; i < 3; ++i) out << (i ? "," : "") << (objectives().missionStars[i] ? "true" : "false");
    out << "],\"completedStars\":[";
    // Without a loaded mission nothing is completed or accomplished.
    for (int i = 0; i < 3; ++i) out << (i ? "," : "") << (playerPlane() && isCompletedStar(i) ? "true" : "false");
    out << "],\"accomplished\":" << (missionAccomplished() ? "true" : "false") << ",\"status\":"
        << progress().getMissionStatus(getCampaignId(), CampaignProgress::getMissionId(getPageId(), getMissionId()))
        << ",\"mission\":" << quoted(runnerMissionString()) << ",\"player\":";
    if (playerPlane()) {
        const PointF3 p = playerPlane()->pos();
        out << "{\"x\":" << p.x << ",\"y\":" << p.y << ",\"vx\":" << playerPlane()->speed.x
            << ",\"vy\":" << playerPlane()->speed.y << ",\"hp\":" << playerPlane()->hitpoints()
            << ",\"fuel\":" << playerPlane()->fuel << ",\"tyres\":" << playerPlane()->m_tyresDown << "}";
    } else {
        out << "null";
    }
    out << ",\"objs\":" << objs().size() << ",\"nonFinite\":" << nonFiniteObjs()
        << ",\"targets\":{\"destroy\":" << sizeOf(objectives().m_destroyObjs)
        << ",\"protect\":" << sizeOf(objectives().m_protectObjs)
        << ",\"reach\":" << sizeOf(objectives().m_protectReachObjs)
        << ",\"rescue\":" << sizeOf(objectives().m_protectRescueObjs) << "}";
    // The stored sound switch, which a restarted game must show as it was left.
    out << ",\"sound\":" << (isAudioEnabled() ? "true" : "false");
    writeMenus(out);
    out << ",\"drawCalls\":";
    const platform::DrawingLayer* drawing = context()->platform().drawing;
    out << (drawing ? drawing->drawCallCount() : 0) << "}";
    return out.str();
}
