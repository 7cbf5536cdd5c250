/*
 * Carries calls between the C++ host and the page's JavaScript. Each EM_JS function holds the
 * browser side, and the functions in platform::page wrap them so that callers see bool,
 * std::string and Metrics instead of ints and raw pointers. What must last between calls (sound,
 * wake lock, history) is kept on Module. Several browser requests finish later through promises,
 * so their refusals are logged or dropped here and do not reach the caller.
 */
#include "platform/web/WebPage.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(void, skyfray_page_metrics, (double* out), {
    const probe = document.createElement('div');
    probe.style.cssText = 'position:fixed;visibility:hidden;padding:env(safe-area-inset-top) ' +
        'env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
    document.body.appendChild(probe);
    const style = getComputedStyle(probe);
    const canvas = document.getElementById('canvas');
    const box = canvas ? canvas.getBoundingClientRect() : { width: innerWidth, height: innerHeight };
    const values = [box.width, box.height, window.devicePixelRatio || 1,
                    matchMedia('(pointer: coarse)').matches ? 1 : 0,
                    parseFloat(style.paddingLeft) || 0, parseFloat(style.paddingTop) || 0,
                    parseFloat(style.paddingRight) || 0, parseFloat(style.paddingBottom) || 0];
    document.body.removeChild(probe);
    for (let i = 0; i < values.length; ++i) HEAPF64[(out >> 3) + i] = values[i];
});

// The text is copied into memory from _malloc, with one byte more for the closing NUL; the caller
// owns it and must free it, as query() does.
EM_JS(char*, skyfray_page_query, (), {
    const text = location.search || "";
    const size = lengthBytesUTF8(text) + 1;
    const memory = _malloc(size);
    stringToUTF8(text, memory, size);
    return memory;
});

// Degrees in both cases, but the older window.orientation can be negative, such as -90.
EM_JS(int, skyfray_page_screen_angle, (), {
    if (screen.orientation && typeof screen.orientation.angle === 'number') return screen.orientation.angle;
    return typeof window.orientation === "number" ? window.orientation : 0;
});

// Browsers commonly allow the orientation lock only in full screen, so it waits for that promise.
// A refused promise ends the attempt, while an older request that returns no promise is followed
// by the lock at once.
EM_JS(void, skyfray_page_enter_landscape, (), {
    const root = document.documentElement;
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    const lock = () => {
        if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(() => {});
    };
    if (request && !(document.fullscreenElement || document.webkitFullscreenElement)) {
        try {
            const asked = request.call(root, { navigationUI: 'hide' });
            if (asked && asked.then) asked.then(lock, () => {}); else lock();
        } catch (error) { lock(); }
    } else {
        lock();
    }
});

// Where requestPermission does not exist there is nothing to ask and the call does nothing. Where
// it does, the browser wants it called from a user's gesture.
EM_JS(void, skyfray_page_ask_for_motion, (), {
    if (typeof DeviceMotionEvent !== 'undefined' && typeof DeviceMotionEvent.requestPermission === 'function') {
        DeviceMotionEvent.requestPermission().then(
            (answer) => { if (answer !== 'granted') console.log('skyfray: motion sensor: ' + answer); },
            (error) => console.log('skyfray: motion sensor: ' + error));
    }
});

// A blocked tab shows as a null window, which is how the caller learns to try again. The opener is
// cut afterwards because asking for "noopener" in window.open would return null even on success.
EM_JS(int, skyfray_page_open_in_new_tab, (const char* url), {
    const opened = window.open(UTF8ToString(url), '_blank');
    if (!opened) return 0;
    try { opened.opener = null; } catch (error) {}
    return 1;
});

// Every Web Audio context of emscripten's OpenAL, when the program has it.
EM_JS(void, skyfray_page_audio, (int action), {
    if (typeof AL === "undefined" || !AL.contexts) return;
    const page = (Module.skyfrayAudio = Module.skyfrayAudio || { unlocked: false, hidden: false });
    if (action === 0) page.unlocked = true;
    if (action === 1) page.hidden = true;
    if (action === 2) page.hidden = false;
    for (const key in AL.contexts) {
        const context = AL.contexts[key] && AL.contexts[key].audioCtx;
        if (!context) continue;
        // Hidden outranks unlocked: a tap's unlock is remembered but starts nothing while the page
        // is hidden, and coming back resumes sound only if a gesture has unlocked it before.
        if (page.hidden) {
            if (context.state === "running") context.suspend();
        } else if (page.unlocked && context.state === "suspended") {
            context.resume().catch((error) => console.log("skyfray: sound: " + error));
        }
    }
});

// The browser drops a wake lock when the page is hidden, so `wanted` records the wish and `take`
// asks again on return. The request is answered later, which is why `wanted` is checked once more
// then: a lock no longer wanted is released at once.
EM_JS(void, skyfray_page_keep_screen_on, (int keptOn), {
    const page = (Module.skyfrayWakeLock = Module.skyfrayWakeLock || { wanted: false, lock: null });
    page.wanted = !!keptOn;
    const take = () => {
        if (!page.wanted || page.lock || !navigator.wakeLock || document.visibilityState !== 'visible') return;
        navigator.wakeLock.request('screen').then((lock) => {
            page.lock = lock;
            lock.addEventListener('release', () => { page.lock = null; });
            if (!page.wanted) lock.release();
        }, (error) => console.log('skyfray: wake lock: ' + error));
    };
    if (!page.listening) {
        // One listener serves all later calls, since every `take` reads the same shared `page`
        // object.
        page.listening = true;
        document.addEventListener('visibilitychange', take);
    }
    if (page.wanted) take();
    else if (page.lock) { page.lock.release(); page.lock = null; }
});

// Puts an extra entry on top of the page's own, so going back stays in this document and raises
// popstate. That counts as the back key, and arm() pushes the entry again for the next time.
// Arriving on an entry already marked skyfray is ignored.
EM_JS(void, skyfray_page_catch_history_back, (), {
    const arm = () => {
        if (!(history.state && history.state.skyfray)) history.pushState({ skyfray: true }, "");
    };
    Module.skyfrayArmHistoryBack = arm;
    addEventListener('popstate', (event) => {
        if (Module.skyfrayLeaving || (event.state && event.state.skyfray)) return;
        Module._skyfray_history_back();
        arm();
    });
    arm();
});

// Does nothing while the marked entry is the current one, so it can be called at every gesture
// without piling up entries.
EM_JS(void, skyfray_page_arm_history_back, (), {
    if (Module.skyfrayArmHistoryBack && !Module.skyfrayLeaving) Module.skyfrayArmHistoryBack();
});

// Past the game's own entry to the page before it, where there is one.
EM_JS(void, skyfray_page_leave, (), {
    Module.skyfrayLeaving = true;
    history.go(history.state && history.state.skyfray ? -2 : -1);
});

EM_JS(void, skyfray_page_show_problem, (const char* text), {
    if (Module.onFailure) Module.onFailure(UTF8ToString(text));
});

EM_JS(void, skyfray_page_first_frame_drawn, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});

EM_JS(void, skyfray_page_log, (const char* line), {
    console.log(UTF8ToString(line));
});
// clang-format on

namespace platform::page {

Metrics metrics() {
    // The order of these eight is shared with the `values` array in skyfray_page_metrics; change
    // both together. The insets come from the padding of a hidden element, because script cannot
    // read env() directly.
    double values[8] = {0, 0, 1, 0, 0, 0, 0, 0};
    skyfray_page_metrics(values);
    Metrics result;
    result.cssWidth = values[0];
    result.cssHeight = values[1];
    result.pixelRatio = values[2] > 0 ? values[2] : 1;
    result.coarsePointer = values[3] != 0;
    result.insetLeft = values[4];
    result.insetTop = values[5];
    result.insetRight = values[6];
    result.insetBottom = values[7];
    return result;
}

std::string query() {
    char* text = skyfray_page_query();
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

int screenAngle() { return skyfray_page_screen_angle(); }
void enterLandscape() { skyfray_page_enter_landscape(); }
void askForMotion() { skyfray_page_ask_for_motion(); }
bool openInNewTab(const std::string& url) { return skyfray_page_open_in_new_tab(url.c_str()) != 0; }
void unlockAudio() { skyfray_page_audio(0); }
// The numbers are the script's actions: 0 unlocks, 1 hides, 2 shows again.
void suspendAudio(bool suspended) { skyfray_page_audio(suspended ? 1 : 2); }
void keepScreenOn(bool keptOn) { skyfray_page_keep_screen_on(keptOn ? 1 : 0); }
void catchHistoryBack() { skyfray_page_catch_history_back(); }
void armHistoryBack() { skyfray_page_arm_history_back(); }
// Goes back two entries from the marked one, past it and the page's own, or one if it is not
// current. The leaving flag is set first, or the popstate handler could push the entry again.
void leave() { skyfray_page_leave(); }
void showProblem(const std::string& text) { skyfray_page_show_problem(text.c_str()); }
void firstFrameDrawn() { skyfray_page_first_frame_drawn(); }
// UTF8ToString makes a JavaScript string during the call, so the pointer need not outlive it. It
// stops at a NUL, so anything after one in `line` is not shown.
void log(const std::string& line) { skyfray_page_log(line.c_str()); }

}  // namespace platform::page
