#include "game/world/SkyfrayMainScript.h"

#include "game/world/StartupApp.h"

std::unique_ptr<QGameApp> SkyfrayMainScript::createApp() { return std::make_unique<StartupApp>(); }
