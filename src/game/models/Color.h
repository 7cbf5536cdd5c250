#pragma once

#include "platform/host.h"

// Four floats from 0 to 1: red, green, blue, alpha.
using Color = platform::Colour;
