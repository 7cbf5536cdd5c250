#pragma once

// The scene colour handed to model loads is the framework's colour.
#include "framework/graphics/Color.h"
