#include "engine/platform/web/WebPage.h"

#include <SDL2/SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <string>

#include "engine/base/Platform.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/ResolutionScale.h"

namespace engine::web {

namespace {
const char* const CANVAS = "#canvas";

struct Loop {
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Engine> engine;
    long long frames = 0;
    double lastStart = -1.0;
};

std::function<std::string()>& report() {
    static std::function<std::string()> r;
    return r;
}

// The drawing buffer's pixels per CSS pixel: the device's ratio capped at 2, lower while frames run
// long (the page draws in one thread, and on a phone pixels are what a frame costs).
ResolutionScale& drawingScale() {
    static ResolutionScale scale;
    return scale;
}

// The bodies below are JavaScript, which the C++ formatter mangles ("===" -> "== =").
// clang-format off
// The page counts frames (its loading bar waits for the first, benchmarks for the rest) and hears
// how long the frame's own work took on the page's thread, in milliseconds, and the drawing ratio.
EM_JS(void, notifyFrame, (double frames, double workMs, double ratio), {
    if (Module.onGameFrame) Module.onGameFrame(frames, workMs, ratio);
});

EM_JS(int, matchesCoarsePointer, (), {
    return typeof matchMedia === 'function' && matchMedia('(pointer: coarse)').matches ? 1 : 0;
});

EM_JS(char*, unmaskedRenderer, (), {
    var gl = Module.ctx;
    var name = "";
    if (gl) {
        var info = gl.getExtension('WEBGL_debug_renderer_info');
        name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
    }
    var size = lengthBytesUTF8(name || "") + 1;
    var out = _malloc(size);
    stringToUTF8(name || "", out, size);
    return out;
});

EM_JS(void, notifyBackCapture, (int captured), {
    if (Module.onBackCapture) Module.onBackCapture(!!captured);
});

// A hidden probe whose padding is the safe area's insets: CSS knows them, script does not.
EM_JS(void, readSafeInsets, (float* out), {
    var probe = document.getElementById('safe-area-probe');
    if (!probe) {
        probe = document.createElement('div');
        probe.id = 'safe-area-probe';
        probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
            'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
        document.body.appendChild(probe);
    }
    var s = getComputedStyle(probe);
    HEAPF32[(out >> 2) + 0] = parseFloat(s.paddingLeft) || 0;
    HEAPF32[(out >> 2) + 1] = parseFloat(s.paddingRight) || 0;
    HEAPF32[(out >> 2) + 2] = parseFloat(s.paddingTop) || 0;
    HEAPF32[(out >> 2) + 3] = parseFloat(s.paddingBottom) || 0;
});

EM_JS(void, publishReport, (const char* text), {
    Module.gameReport = UTF8ToString(text);
});

// How long ago, in milliseconds, the touch, mouse or pointer event the page is dispatching right now
// happened by its own stamp; negative when the page is not inside such an event (SDL pushed the
// event itself, or from some other handler). window.event is the event being dispatched.
EM_JS(double, currentPointerEventAge, (), {
    var e = typeof window === 'undefined' ? null : window.event;
    if (!e || typeof e.timeStamp !== 'number' || !/^(touch|mouse|pointer)/.test(e.type)) return -1;
    return Math.max(0, performance.now() - e.timeStamp);
});

// A failure the game did not handle ends the loop, and the page says so rather than wait for ever.
EM_JS(void, notifyStopped, (const char* what), {
    if (Module.onAbort) Module.onAbort(UTF8ToString(what));
});
// clang-format on

// SDL stamps each event when the page's handler hands it over (SDL_GetTicks); on a busy page that
// is well after the finger moved. The filter runs inside that handler, before SDL queues the event,
// and moves its stamp back by the DOM event's age, so rest and travel are judged from when the
// finger really moved.
int restampFromThePage(void*, SDL_Event* e) {
    switch (e->type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const double age = currentPointerEventAge();
            const Uint32 now = SDL_GetTicks();
            if (age >= 0.0) e->common.timestamp = now - static_cast<Uint32>(std::lround(std::min(age, double(now))));
            break;
        }
        default:
            break;
    }
    return 1;  // every event is kept
}

void frame(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    const double start = emscripten_get_now();
    if (loop->lastStart >= 0.0) drawingScale().frame((start - loop->lastStart) / 1000.0);
    loop->lastStart = start;
    bool running = false;
    try {
        running = loop->engine->runFrame();
    } catch (const std::exception& e) {
        Log::error(std::string("the game stopped: ") + e.what());
        notifyStopped(e.what());
    }
    if (!running) {
        emscripten_cancel_main_loop();
        return;
    }
    notifyFrame(static_cast<double>(++loop->frames), emscripten_get_now() - start, drawingScale().ratio());
}
}  // namespace

void canvasCssSize(int& width, int& height) {
    double w = 0, h = 0;
    emscripten_get_element_css_size(CANVAS, &w, &h);
    width = std::max(1, static_cast<int>(std::lround(w)));
    height = std::max(1, static_cast<int>(std::lround(h)));
}

void fitCanvas(int& width, int& height) {
    emscripten_get_canvas_element_size(CANVAS, &width, &height);
    double cssW = 0, cssH = 0;
    if (emscripten_get_element_css_size(CANVAS, &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS) return;
    ResolutionScale& scale = drawingScale();
    scale.setDeviceRatio(static_cast<float>(emscripten_get_device_pixel_ratio()));
    const double ratio = scale.ratio();
    const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    if (width != w || height != h) {
        emscripten_set_canvas_element_size(CANVAS, w, h);
        width = w;
        height = h;
    }
}

void captureBackButton(bool captured) { notifyBackCapture(captured ? 1 : 0); }

void safeAreaInsets(float& left, float& right, float& top, float& bottom) {
    float v[4] = {0, 0, 0, 0};
    readSafeInsets(v);
    left = v[0];
    right = v[1];
    top = v[2];
    bottom = v[3];
}

void stampPointerEventsFromThePage() { SDL_SetEventFilter(&restampFromThePage, nullptr); }

bool coarsePointer() { return matchesCoarsePointer() != 0; }

std::string rendererName() {
    char* name = unmaskedRenderer();
    std::string out = name ? name : "";
    std::free(name);
    return out;
}

void setReport(std::function<std::string()> r) { report() = std::move(r); }

bool setFrameInterval(int interval) { return emscripten_set_main_loop_timing(EM_TIMING_RAF, interval) == 0; }

void runMainLoop(std::unique_ptr<Platform> platform, std::unique_ptr<Engine> engine) {
    auto* loop = new Loop{std::move(platform), std::move(engine)};
    // 0: the browser's own frame rate (requestAnimationFrame); true: main() ends here for good.
    emscripten_set_main_loop_arg(&frame, loop, 0, true);
    std::abort();  // not reached: the call above unwinds to the browser
}

}  // namespace engine::web

// The page calls this when the browser's back was pressed while the game holds it: the game hears
// the key a phone's back button sends.
extern "C" EMSCRIPTEN_KEEPALIVE void alleycraft_back() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_AC_BACK;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
}

// The page's tests ask the game for its report between frames.
extern "C" EMSCRIPTEN_KEEPALIVE void alleycraft_report() {
    const auto& r = engine::web::report();
    engine::web::publishReport(r ? r().c_str() : "");
}
