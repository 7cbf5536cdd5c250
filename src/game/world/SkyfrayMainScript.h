#pragma once

#include "framework/shell/MainScript.h"

// The shell of this game: creates its application.
class SkyfrayMainScript : public MainScript {
protected:
    std::unique_ptr<QGameApp> createApp() override;
};
