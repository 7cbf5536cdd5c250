/*
 * Replaces the host, the content store and the preference store with versions held in memory,
 * whose state a test can set and read directly. Host queries return the fields as they stand,
 * while requests overwrite a field, raise a counter or add to a list. Nothing moves on by itself:
 * the test fills in a frame's events, runs the code under test and calls endFrame(), or the next
 * frame sees the same events again.
 */
#pragma once

// A host that a test drives by hand: it sets the frame time and the events of
// the next frame, and reads back what the framework asked of the host.
#include <map>
#include <string>
#include <vector>

#include "platform/host.h"

class FakeHost : public platform::Host {
public:
    float frameTime() const override { return frameSeconds; }
    // Returns the list itself, not a copy, so a reference kept by the caller is empty after
    // endFrame().
    const std::vector<platform::TouchEvent>& touches() const override { return frameTouches; }
    const std::vector<platform::KeyEvent>& keys() const override { return frameKeys; }
    bool backKeyPressed() const override { return backPressed; }

    int screenWidth() const override { return width; }
    int screenHeight() const override { return height; }
    float dotsPerInch() const override { return dpi; }
    platform::SafeArea safeArea() const override { return safe; }

    bool screenKeptOn() const override { return keptOn; }
    void setScreenKeptOn(bool on) override {
        keptOn = on;
        // Counts each call, even one that repeats the current value, so a test can notice needless
        // switching.
        ++screenSwitches;
    }
    void setTargetFrameRate(int fps) override { targetFrameRate = fps; }
    bool splashShowing() const override { return splash; }
    // Kept as a list, unlike the frame rate above, so that a test can check the order of the
    // requests and not just the last one.
    void setRenderDetail(platform::RenderDetail detail) override { renderDetails.push_back(detail); }

    // Only sets a flag and returns, so the code after a quit request still runs in a test.
    void quit() override { quitRequested = true; }
    std::string version() const override { return versionText; }
    bool isDevelopmentBuild() const override { return developmentBuild; }
    void openUrl(const std::string& url) override { openedUrls.push_back(url); }
    uint32_t randomSeed() const override { return seed; }
    std::string dataFolder() const override { return folder; }
    // Copies the text, since the view may point to a buffer that is gone after the call.
    void log(std::string_view line) override { logLines.emplace_back(line); }

    // Clears the per-frame events after a frame has been handled.
    void endFrame() {
        frameTouches.clear();
        frameKeys.clear();
        backPressed = false;
    }

    float frameSeconds = 1.0f / 60;
    std::vector<platform::TouchEvent> frameTouches;
    std::vector<platform::KeyEvent> frameKeys;
    bool backPressed = false;
    int width = 1280;
    int height = 720;
    float dpi = 320;
    // Covers the whole default screen but does not follow width and height; a test that changes
    // those sets this too if it needs them to agree.
    platform::SafeArea safe{0, 0, 1280, 720};
    bool keptOn = false;
    int screenSwitches = 0;
    int targetFrameRate = 0;
    bool splash = false;
    bool quitRequested = false;
    std::string versionText = "1.1.11";
    bool developmentBuild = false;
    std::vector<std::string> openedUrls;
    std::vector<platform::RenderDetail> renderDetails;
    uint32_t seed = 1;
    std::string folder;
    std::vector<std::string> logLines;
};

// Packaged content held in memory, by asset name and kind.
class FakeContent : public platform::ContentStore {
public:
    void add(const std::string& assetName, platform::AssetKind kind, std::string bytes) {
        // Adding the same name and kind again replaces the earlier bytes. The same name under
        // another kind is a separate item.
        items[{assetName, kind}] = std::vector<uint8_t>(bytes.begin(), bytes.end());
    }
    std::optional<std::vector<uint8_t>> load(std::string_view assetName, platform::AssetKind kind) const override {
        auto found = items.find({std::string(assetName), kind});
        // Missing content gives no value, while an item added with no bytes gives an empty vector.
        if (found == items.end()) return std::nullopt;
        return found->second;
    }

    std::map<std::pair<std::string, platform::AssetKind>, std::vector<uint8_t>> items;
};

// Preferences held in memory.
class FakePreferences : public platform::PreferenceStore {
public:
    std::optional<int32_t> getInt(const std::string& key) const override { return find(ints, key); }
    std::optional<float> getFloat(const std::string& key) const override { return find(floats, key); }
    std::optional<std::string> getString(const std::string& key) const override { return find(strings, key); }
    void setInt(const std::string& key, int32_t value) override {
        // Clearing the key from all three maps first keeps it to one type: after setInt and then
        // setFloat on the same key, getInt finds nothing.
        remove(key);
        ints[key] = value;
    }
    void setFloat(const std::string& key, float value) override {
        remove(key);
        floats[key] = value;
    }
    void setString(const std::string& key, const std::string& value) override {
        remove(key);
        strings[key] = value;
    }
    void remove(const std::string& key) override {
        ints.erase(key);
        floats.erase(key);
        strings.erase(key);
    }

    std::map<std::string, int32_t> ints;
    std::map<std::string, float> floats;
    std::map<std::string, std::string> strings;

private:
    template <class T>
    static std::optional<T> find(const std::map<std::string, T>& values, const std::string& key) {
        auto found = values.find(key);
        // Lets a caller tell a missing key from a stored 0 or empty string.
        if (found == values.end()) return std::nullopt;
        return found->second;
    }
};
