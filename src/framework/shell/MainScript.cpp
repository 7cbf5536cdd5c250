/*
 * Drives the application from the host's calls: start wires the context, random generator, plugins
 * and application together, and update then spends the frame's time in whole ticks before it
 * passes on the back key and touches. Routines step after that, even on the first frame, and the
 * audio device is updated last. The frame calls use what start sets up without checking it, so
 * start must have run first.
 */
#include "framework/shell/MainScript.h"

#include <climits>

#include "framework/core/QContext.h"
#include "framework/data/ConfigurationList.h"
#include "framework/geometry/QMatrix.h"
#include "framework/graphics/QPainter.h"
#include "framework/input/QSensor.h"
#include "framework/shell/QRandom.h"

namespace {

// Truncates toward zero; what does not fit an int (infinity, NaN) becomes the
// smallest int, as the frame arithmetic has always done.
int truncateToInt(float value) {
    // Casting a float outside the range of int is undefined. NaN fails both comparisons, so the
    // negated test catches it too.
    if (!(value > -2147483648.0f && value < 2147483648.0f)) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

MainScript::MainScript() = default;
MainScript::~MainScript() {
    // Routines started later must not reach a shell that is gone.
    if (context && context->mono == this) context->mono = nullptr;
}

namespace {
// Kept apart from the list because createPlugins may return an empty one, which would look as if
// it had not been built.
bool pluginsBuilt = false;
}  // namespace

std::vector<std::unique_ptr<Plugin>>& MainScript::plugins() {
    static std::vector<std::unique_ptr<Plugin>> list;
    return list;
}

void MainScript::awake() {
    if (!pluginsBuilt) {
        plugins() = createPlugins();
        pluginsBuilt = true;
    }
    QContext& shared = QContext::instance();
    if (shared.resources.empty()) loadConfigurationList(shared);
}

void MainScript::enable() {
    for (auto& plugin : plugins()) plugin->activate();
}

void MainScript::start() {
    context = &QContext::instance();
    context->mono = this;
    // Seeded before createApp, so numbers drawn while the application is being built already
    // follow the seed.
    QRandom::shared().seed(context->host().randomSeed());
    for (auto& plugin : plugins()) plugin->Initialize();
    app = createApp();
    context->host().setTargetFrameRate(app->fps());
    app->Context = context;
    if (auto* drawing = context->platform().drawing) drawing->setProjection(app->getScreenMatrix());
    painter = std::make_unique<QPainter>();
    app->onCreated();
}

void MainScript::update() {
    m_routines.beginFrame();
    QSensor::updateAll();
    if (firstDraw) {
        // The first frame only creates the view: its time is discarded and
        // nothing ticks or touches until the next frame.
        app->onViewCreated();
        firstDraw = false;
    } else {
        frameStep();
    }
    m_routines.stepAll(context->host().frameTime());
    if (platform::AudioDevice* audio = context->audioDevice()) audio->update();
}

void MainScript::startCoroutine(std::shared_ptr<QRoutine> routine) {
    const float frameSeconds = context ? context->host().frameTime() : 0;
    m_routines.start(std::move(routine), frameSeconds);
}

void MainScript::frameStep() {
    platform::Host& host = context->host();
    // Time short of a whole tick stays in DeltaTime for the next frame. At 60 ticks per second,
    // 0.04 seconds gives f = 2.4, so 2 ticks run and about 0.0067 seconds carry over.
    DeltaTime = DeltaTime + host.frameTime();
    float f = DeltaTime * static_cast<float>(app->fps());
    int ticks = truncateToInt(f);
    if (ticks >= 1) DeltaTime = DeltaTime - static_cast<float>(ticks) / static_cast<float>(app->fps());
    app->onTick(ticks);
    if (host.backKeyPressed()) app->onBack();
    for (const platform::TouchEvent& touch : host.touches()) touchStep(touch);
}

void MainScript::touchStep(const platform::TouchEvent& touch) {
    int slot = slotOf(touch.fingerId);
    QTouchType type;
    switch (touch.phase) {
        case platform::TouchPhase::Began:
            type = QTouchType::Down;
            break;
        case platform::TouchPhase::Moved:
            type = QTouchType::Move;
            break;
        case platform::TouchPhase::Stationary:
            return;
        default:
            type = QTouchType::Up;
            break;
    }
    // The host's y grows upward and the application's downward: on a screen 720 high, a touch.y of
    // 700 becomes 20.
    float screenHeight = static_cast<float>(context->size().height);
    app->onTouch(slot, type, touch.x, screenHeight - touch.y);
    if (type == QTouchType::Up) releaseSlot(slot);
}

int MainScript::slotOf(int64_t fingerId) {
    for (size_t i = 0; i < fingerIds.size(); ++i)
        if (fingerIds[i] == fingerId) return static_cast<int>(i);
    fingerIds.push_back(fingerId);
    return static_cast<int>(fingerIds.size() - 1);
}

// A slot in use must keep its index while its finger is down, so only the tail of the list
// shrinks. With fingers 5, 6, 7 in slots 0 to 2, releasing slot 1 leaves 5, -1, 7; releasing slot
// 2 then drops both the 7 and the -1.
void MainScript::releaseSlot(int slot) {
    if (static_cast<size_t>(slot) + 1 < fingerIds.size()) {
        fingerIds[slot] = -1;
        return;
    }
    fingerIds.pop_back();
    while (!fingerIds.empty() && fingerIds.back() == -1) fingerIds.pop_back();
}

void MainScript::beforeCull() {
    platform::Host& host = context->host();
    if (host.splashShowing()) {
        if (auto* drawing = context->platform().drawing) drawing->clear(0, 0, 0, 1, true, true);
        return;
    }
    painter->setScreenMatrix(QMatrix(app->getScreenMatrix()));
    app->preDraw(*painter);
}

void MainScript::afterRender() { app->draw(*painter); }

void MainScript::applicationPaused(bool paused) {
    // Until start has created the application, a pause or resume is dropped and not kept for
    // later.
    if (app) app->onStateChanged(!paused);
}

void MainScript::disable() {
    for (auto& plugin : plugins()) plugin->deactivate();
}
