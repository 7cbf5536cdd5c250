#pragma once

#include "framework/shell/QRandom.h"

// A uniformly distributed integer in [0, n) from the game's one shared
// generator. The order of the draws is part of the behaviour.
inline int random(int n) { return QRandom::shared().next(n); }
