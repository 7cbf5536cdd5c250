#pragma once

#include "framework/shell/QGameApp.h"

// What the shell runs until the mission world exists: an empty sky that
// answers every call and ignores the back key.
class StartupApp : public QGameApp {
public:
    void onTick(int ticks) override;
    void draw(QPainter& painter) override;

    long ticksRun() const { return m_ticks; }

private:
    long m_ticks = 0;
};
