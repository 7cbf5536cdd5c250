/*
 * Supplies the shell with a new Skyfray on each request.
 */
#include "game/world/SkyfrayMainScript.h"

#include "game/world/Skyfray.h"

std::unique_ptr<QGameApp> SkyfrayMainScript::createApp() { return std::make_unique<Skyfray>(); }
