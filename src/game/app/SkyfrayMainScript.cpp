/*
 * Hands the shell a new Skyfray, owned by the returned pointer.
 */
#include "game/app/SkyfrayMainScript.h"

#include "game/app/Skyfray.h"

std::unique_ptr<QGameApp> SkyfrayMainScript::createApp() { return std::make_unique<Skyfray>(); }
