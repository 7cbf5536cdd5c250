#pragma once

// The engine with the objectives, the sound and the mission flow replaced by
// recorders, and model images answered from a table of sizes. Shared by the
// tests and the benchmarks.
#include <map>
#include <string>
#include <vector>

#include "game/models/ObjImage.h"
#include "game/world/SkyfrayEngine.h"

// Model images by file name, at their authored size; loading scales them as
// the bitmap loader does.
class FakeImages : public ObjImageLoader {
public:
    ObjImage load(const std::string& name, float scale) override {
        requested.push_back(name);
        auto found = sizes.find(name);
        if (found == sizes.end()) return {};
        ObjImage image;
        image.width = static_cast<int>(found->second.first * scale);
        image.height = static_cast<int>(found->second.second * scale);
        image.present = true;
        return image;
    }
    ObjImage createDestroyedImage(QContext*, const ObjImage& image, const ObjImage* mask) override {
        ++destroyedMade;
        if (mask) ++maskedMade;
        return image;
    }

    std::map<std::string, std::pair<int, int>> sizes;
    std::vector<std::string> requested;
    int destroyedMade = 0;
    int maskedMade = 0;
};

// The engine with everything that belongs to the objectives, the sound and
// the mission flow recorded instead.
class TestEngine : public SkyfrayEngine {
public:
    TestEngine() { setScale(1); }
    // The world of a screen `scale` times the 640 x 360 reference (2 on a
    // 1280 x 720 screen). Set before the models are read: they take their
    // lengths and speeds in world pixels.
    void setScale(float scale) {
        setScreen(QSize(static_cast<int>(640 * scale), static_cast<int>(360 * scale)), 640 * scale, scale, uiScale());
    }
    // One of the screen's figures alone, where a test needs just that one.
    void setWorldScale(float scale) { setScreen(screenSize(), screenWidth(), scale, uiScale()); }
    void setScreenSize(QSize size) { setScreen(size, screenWidth(), worldScale(), uiScale()); }
    void setScreenWidth(float width) { setScreen(screenSize(), width, worldScale(), uiScale()); }
    void onTargetReached(Obj* obj) override {
        if (recording) reached.push_back(obj);
    }
    void removeMissionTarget(Obj* obj) override {
        if (recording) removedTargets.push_back(obj);
        for (auto* set : {&objectives().m_destroyObjs, &objectives().m_protectObjs}) {
            if (*set) (*set)->erase(obj);
        }
    }
    void vibrate(float size) override { shake += size; }
    void playSound(const std::string& sound, Obj*) override {
        if (recording) sounds.push_back(sound);
    }
    // The objects made this tick, waiting to join.
    const std::vector<Obj*>& queued() { return objects().waiting(); }
    // Forgets them, as if they had never been made.
    void dropQueued() { objects().takeWaiting(); }
    bool loadMission() override { return false; }
    bool loadMission(const std::string&) override { return false; }
    void showMessage(const std::string& msg, bool) override { messages.push_back(msg); }
    void setFailed(const std::string& text) override { failures.push_back(text); }
    bool targetFailed(Obj*) override { return true; }
    int stars() override { return starsLeft; }
    int completedStars() override { return starsEarned; }

    // Off for long runs, whose records would only grow.
    bool recording = true;
    std::vector<Obj*> reached, removedTargets;
    std::vector<std::string> sounds, messages, failures;
    float shake = 0;
    int starsLeft = 3;
    int starsEarned = 0;
};
