#pragma once

// Where the mission stands: flown, paused behind a screen, lost, or won.
enum class MissionMode { Play = 0, Paused = 1, Failed = 2, Completed = 3 };
