#pragma once

// The application as each of its parts sees it: the screens' context, the
// view's reading of the flight and the controls' commands. Tests ask through
// these what the screens, the view and the controls would ask.
#include "game/app/Skyfray.h"

inline ScreenContext& screenContext(Skyfray& game) { return game; }
inline FlightView& flightView(Skyfray& game) { return game; }
inline ControlCommands& controlCommands(Skyfray& game) { return game; }
