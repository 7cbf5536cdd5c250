#pragma once

// The game's colours are the framework's.
#include "framework/graphics/Color.h"
