#pragma once

// The application started in-process the way the shell starts it for a run
// of --mission C-P-M: the platform's services attached to the shared context,
// the random generator seeded from the host, the game created and its view
// made, so that it skips the screens and flies the mission at once.
//
// The services stay attached for as long as this lives, and the game always
// ends before they are taken away: a game that outlived its host would log
// to, or let go of its sounds and textures through, a service already gone.
#include <memory>
#include <string>

#include "framework/shell/QRandom.h"
#include "game/app/Skyfray.h"
#include "platform/host.h"
#include "support/AttachedPlatform.h"

class StartedGame {
public:
    StartedGame() = default;
    ~StartedGame() { reset(); }
    StartedGame(const StartedGame&) = delete;
    StartedGame& operator=(const StartedGame&) = delete;

    // Ends the game before, if any, and starts one on `services` (which must
    // name a host) flying `mission`; an empty mission starts on the splash
    // screen, as a plain run does. Whether the mission loaded shows in
    // `m_player`.
    Skyfray& start(platform::Platform services, const std::string& mission = "0-1-1") {
        reset();
        services.requestedMission = mission;
        m_attached.attach(services);
        QRandom::shared().seed(services.host->randomSeed());
        m_game = std::make_unique<Skyfray>();
        m_game->onCreated();
        m_game->onViewCreated();
        return *m_game;
    }
    // Ends the game; the services stay attached until this scope ends.
    void reset() { m_game.reset(); }

    Skyfray* get() const { return m_game.get(); }
    Skyfray* operator->() const { return m_game.get(); }
    Skyfray& operator*() const { return *m_game; }

private:
    AttachedPlatform m_attached;  // declared first, so detached after the game has ended
    std::unique_ptr<Skyfray> m_game;
};
