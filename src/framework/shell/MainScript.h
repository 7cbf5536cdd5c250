#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/QRoutine.h"
#include "framework/services/Plugin.h"
#include "framework/shell/QGameApp.h"

class QContext;
class QPainter;

// The shell: the only thing the host calls. It turns variable frame times
// into whole 60-per-second ticks, hands out finger slots, forwards the back
// key, pause and resume, and asks the application to draw.
//
// The host calls, in this order: awake() once, enable(), start() once, then
// every frame update(), beforeCull() and afterRender(); applicationPaused()
// when the application goes to the background and back; disable() last.
class MainScript : public QRoutineStarter {
public:
    MainScript();
    virtual ~MainScript();

    void awake();
    void enable();
    void start();
    void update();
    void beforeCull();
    void afterRender();
    void applicationPaused(bool paused);
    void disable();

    QGameApp* application() const { return app.get(); }
    const std::vector<int64_t>& fingerSlots() const { return fingerIds; }

    // The service plugins, built once by the first script that awakes.
    static std::vector<std::unique_ptr<Plugin>>& plugins();

    // Starts work that runs over several frames: its first step now, then one
    // step a frame after the application's tick and touches.
    void startCoroutine(std::shared_ptr<QRoutine> routine) override;
    const QRoutines& routines() const { return m_routines; }

protected:
    virtual std::unique_ptr<QGameApp> createApp() = 0;
    // The application's service plugins, in the order the shell calls them.
    virtual std::vector<std::unique_ptr<Plugin>> createPlugins() { return {}; }

private:
    void frameStep();
    void touchStep(const platform::TouchEvent& touch);
    int slotOf(int64_t fingerId);
    void releaseSlot(int slot);

    std::unique_ptr<QGameApp> app;
    QContext* context = nullptr;
    std::unique_ptr<QPainter> painter;
    // Entry i holds the host's finger id that owns slot i, or -1 for a slot
    // freed inside the list. New fingers always take a slot at the end.
    std::vector<int64_t> fingerIds;
    float DeltaTime = 0;
    bool firstDraw = true;
    QRoutines m_routines;
};
