#pragma once

#include "framework/shell/MainScript.h"

// The shell of this game: creates its application and its one service
// plugin, the store's review prompt (game/services/GamePlugins.cpp).
class SkyfrayMainScript : public MainScript {
protected:
    std::unique_ptr<QGameApp> createApp() override;
    std::vector<std::unique_ptr<Plugin>> createPlugins() override;
};
