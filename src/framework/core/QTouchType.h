#pragma once

// The phase of a touch as the application sees it.
enum class QTouchType { Up = 0, Down = 1, Move = 2 };
