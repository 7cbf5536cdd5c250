#pragma once

#include <memory>
#include <string>

#include "framework/geometry/QSize.h"
#include "game/mission/MissionMode.h"
#include "game/view/ImageLoader.h"

class Assists;
class CampaignProgress;
class MissionObjectives;
class QContext;
class GameAudio;
class QBitmap;
class QPageMenu;
class SkyfrayEngine;
struct MissionRecord;
struct InterfaceFonts;
struct InterfaceImages;
struct ReadableSizes;

// What a screen may ask of the game: how it looks (fonts, images, the least
// readable and touchable sizes), the world it shows (the mission, its stars
// and the stored progress), where it leads (the map, a mission's start, back
// to the campaign, leaving), and the sound.
class ScreenContext {
public:
    virtual ~ScreenContext() = default;

    // The look.
    virtual const InterfaceFonts& fonts() const = 0;
    virtual const InterfaceImages& images() const = 0;
    virtual const ReadableSizes& readable() const = 0;
    virtual ImageLoader imageLoader() const = 0;
    virtual QSize screenSize() const = 0;
    std::shared_ptr<QBitmap> loadPixmap(const std::string& name, float scale = 1) const {
        return imageLoader().loadPixmap(name, scale);
    }
    std::shared_ptr<QBitmap> loadUiPixmap(const std::string& name, float scale = 1) const {
        return imageLoader().loadUiPixmap(name, scale);
    }
    std::shared_ptr<QBitmap> loadTouchPixmap(const std::string& name, float scale = 1) const {
        return imageLoader().loadTouchPixmap(name, scale);
    }

    // The shell's context the menus are built on.
    virtual QContext& shell() = 0;

    // The mission chosen or flown: its numbers, briefing and end words, its
    // mode, its objectives and stars; and the stored progress.
    struct ChosenMission {
        int campaign;
        int page;
        int mission;  // on its page
    };
    virtual ChosenMission chosenMission() const = 0;
    virtual MissionRecord& mission() = 0;
    virtual MissionMode missionMode() const = 0;
    virtual const MissionObjectives& missionObjectives() = 0;
    // The stars the mission still gives.
    virtual int missionStarCount() = 0;
    // Star `star` of the mission: 1 it has none, 0 won, 2 still to win.
    virtual int starStatus(int star) = 0;
    virtual CampaignProgress& progress() = 0;

    // The world itself, for the screens that steer it: choosing, loading
    // and pausing a mission, the way of steering, the models and the
    // shared generator.
    virtual SkyfrayEngine& world() = 0;

    // Where the screens lead.
    // Loads the content the screens and the missions share; false when the
    // game is closing instead.
    virtual bool loadContent() = 0;
    // The chosen mission's start screen.
    virtual void startGame() = 0;
    // The campaign map is back on show after a mission.
    virtual void onReturnToCampaign() = 0;
    // A test build's pause menu hands back a whole, fully armed plane.
    virtual void repairAndReloadPlayer() = 0;
    // The about button: the build's web page, in the platform's browser.
    virtual void openAboutPage() = 0;
    virtual void quit() = 0;
    // The campaign map's page menu built last, while a screen holds it.
    virtual std::weak_ptr<QPageMenu>& mapMenu() = 0;

    // The sound switch, stored at once in "sounds", and the sounds themselves.
    virtual void setAudioEnabled(bool on) = 0;
    virtual bool isAudioEnabled() const = 0;
    virtual GameAudio& audio() = 0;

    // The controls: whether a key has been pressed in this run, and laying
    // out the buttons again for a newly chosen way of steering.
    virtual bool keyboardUsed() const = 0;
    virtual void layOutControls() = 0;

    // The assists: what the player has chosen and used, and the aim assist:
    // whether it is on, and its stored switch (-1 unset) taken at once.
    virtual Assists& assists() = 0;
    virtual bool aimAssisted() const = 0;
    virtual void setAimAssistSetting(int setting) = 0;
};
