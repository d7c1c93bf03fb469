#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL2/SDL.h>

#include "engine/platform/sdl/GlApi.h"
#if __has_include(<X11/Xlib.h>) && !defined(__EMSCRIPTEN__)
#include <X11/Xlib.h>
#include <dlfcn.h>
#define ALLEYCRAFT_X_ERROR_TRAP 1
#endif

#include <sys/mman.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/sdl/FrameSignature.h"
#include "engine/platform/sdl/GlCanvas.h"
#include "engine/platform/sdl/GlRenderer.h"
#include "engine/platform/sdl/PngWriter.h"
#include "engine/platform/sdl/SdlAudioMixer.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebPage.h"
#endif

namespace engine {

namespace {
const char* const HEADLESS_HINT = "run `alleycraft --headless` instead (same game, no window)";

#if ALLEYCRAFT_X_ERROR_TRAP
// Xlib's default error handler ends the process: an X server that refuses GLX (no GL driver, or
// indirect GL only) would stop the game before it could say why. While the window and its context are
// made, an X error is recorded instead, and creation then fails with a message of our own. SDL loads
// Xlib itself, so it is reached through the loader rather than linked.
class XErrorTrap {
public:
    XErrorTrap() {
        void* xlib = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
        if (!xlib) return;  // not the X11 driver
        m_set = reinterpret_cast<Setter>(::dlsym(xlib, "XSetErrorHandler"));
        m_text = reinterpret_cast<Describer>(::dlsym(xlib, "XGetErrorText"));
        ::dlclose(xlib);  // SDL still holds it
        if (m_set) m_previous = m_set(&record);
        s_errors = 0;
    }
    ~XErrorTrap() {
        if (m_set) m_set(m_previous);
    }
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    /// Empty when no X error came; else what the server refused.
    std::string failure() const {
        if (s_errors == 0) return {};
        char text[160] = "";
        if (m_text && s_display) m_text(s_display, s_first.error_code, text, sizeof text);
        const std::string refused = "the X server refused a request (" + std::string(*text ? text : "an X error") +
                                    ", request " + std::to_string(s_first.request_code) + "." +
                                    std::to_string(s_first.minor_code);
        if (s_first.error_code == BadAlloc) return refused + ": it is out of memory)";
        return refused + ": its GLX extension cannot give an OpenGL 3.3 context)";
    }

private:
    using Setter = XErrorHandler (*)(XErrorHandler);
    using Describer = int (*)(Display*, int, char*, int);
    static int record(Display* display, XErrorEvent* event) {
        if (s_errors++ == 0) {
            s_first = *event;
            s_display = display;
        }
        return 0;
    }
    static inline int s_errors = 0;
    static inline XErrorEvent s_first{};
    static inline Display* s_display = nullptr;
    Setter m_set = nullptr;
    Describer m_text = nullptr;
    XErrorHandler m_previous = nullptr;
};

// Xlib ends the process with a line of its own ("X connection to :N broken") when the X server goes
// away mid-run; this says it in the game's words. Xlib exits if the handler returns, so it exits itself,
// at once: nothing that would talk to the lost server may run.
int lostXServer(Display*) {
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr,
                 "alleycraft: the connection to the X server%s%s was lost (it ended or was stopped); "
                 "the window cannot go on\n",
                 display ? " of display " : "", display ? display : "");
    std::fflush(stderr);
    std::_Exit(1);
}

void watchForALostXServer() {
    void* xlib = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return;  // not the X11 driver
    using Setter = XIOErrorHandler (*)(XIOErrorHandler);
    if (auto set = reinterpret_cast<Setter>(::dlsym(xlib, "XSetIOErrorHandler"))) set(&lostXServer);
    ::dlclose(xlib);  // SDL still holds it
}
#else
struct XErrorTrap {
    std::string failure() const { return {}; }
};
void watchForALostXServer() {}
#endif

#ifndef __EMSCRIPTEN__
// Whether the process is short of memory just now: a GL driver that cannot allocate says only that it
// made no context. Asks for room of the size a software driver maps (its code and a context) and gives
// it straight back; untouched, the block costs nothing where memory is to be had. (Unused by the web
// page, whose context comes from the browser.)
[[maybe_unused]] bool shortOfMemory() {
    constexpr std::size_t PROBE = 256u << 20;
    void* block = ::mmap(nullptr, PROBE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) return true;
    ::munmap(block, PROBE);
    return false;
}
#endif  // the page's memory is the browser's to report

// The context the renderer is written for: OpenGL 3.3 core (WebGL 2 in a browser), double
// buffered. Plain frames draw straight into the window; multisampled ones have their own offscreen
// depth.
void requestGlContext() {
#ifdef __EMSCRIPTEN__
    // WebGL 2 is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

bool invisibleDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                      std::strcmp(driver, "evdev") == 0);
}
}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::create(const SdlOptions& options, std::string& error) {
    if (!startVideo(options, error)) return nullptr;
    std::unique_ptr<SdlPlatform> p(new SdlPlatform());
    p->m_options = options;
    requestGlContext();
    std::string xFailure;
    if (!p->openWindow(options, xFailure, error)) return nullptr;
    p->m_fullscreen = options.fullscreen;
    if (!p->checkContext(xFailure, error)) return nullptr;
    if (!p->startDrawing(options, error)) return nullptr;  // the destructor closes the window
    p->openAudio(options);
    p->updateSize();
    return p;
}

bool SdlPlatform::startVideo(const SdlOptions& options, std::string& error) {
    // Phones may only turn between the two landscape orientations.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
#ifndef __EMSCRIPTEN__
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("WAYLAND_DISPLAY")) {
        // Without a Wayland socket the Wayland driver can only fail, and it says so on stderr.
        SDL_SetHint(SDL_HINT_VIDEODRIVER,
                    !SDL_getenv("DISPLAY") && options.allowInvisible ? "offscreen" : "x11,KMSDRM,offscreen");
    }
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: SDL cannot start its video system (") + SDL_GetError() + "); " + HEADLESS_HINT;
        return false;
    }
    // From the first talk with the X server on: a server lost while the window opens (a busy machine
    // can take seconds over it) is told in the game's words as well as one lost later.
    watchForALostXServer();
    const char* driver = SDL_GetCurrentVideoDriver();
    if (invisibleDriver(driver) && !options.allowInvisible) {
        // Without a display SDL falls back to a driver that shows nothing: a window nobody could see
        // or close would run for ever.
        error = std::string("no display: DISPLAY and WAYLAND_DISPLAY name no screen, so SDL picked its invisible \"") +
                driver + "\" video driver; " + HEADLESS_HINT + ", or capture frames with --screenshot FILE";
        SDL_Quit();
        return false;
    }
    return true;
}

void SdlPlatform::setIcon(const SdlOptions& options) {
    const int n = options.iconSize;
    if (n < 1 || options.iconRgba.size() < static_cast<std::size_t>(n) * static_cast<std::size_t>(n) * 4) return;
    // The pixels are bytes in R, G, B, A order whatever the machine's byte order.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(options.iconRgba.data()), n, n, 32,
                                                           n * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;  // the system's icon, then: nothing the player loses
    SDL_SetWindowIcon(m_window, icon);
    SDL_FreeSurface(icon);
}

bool SdlPlatform::openWindow(const SdlOptions& options, std::string& xFailure, std::string& error) {
#ifdef __EMSCRIPTEN__
    // The page's layout sizes the canvas and fitCanvas() keeps its pixels at that size times the
    // device pixel ratio; SDL's own resizing would pin the canvas's CSS size, so it stays out. The
    // page asks for fullscreen itself, on the first touch.
    Uint32 flags = SDL_WINDOW_OPENGL;
    int width = 1, height = 1;
    web::canvasCssSize(width, height);
#else
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int width = std::max(options.width, 1), height = std::max(options.height, 1);
#endif
    {
        XErrorTrap trap;
        m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                    height, flags);
        if (m_window) m_context = SDL_GL_CreateContext(m_window);
        xFailure = trap.failure();
    }
    if (m_window) {
        setIcon(options);
        return true;
    }
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(0, &bounds) == 0 && (options.width > bounds.w || options.height > bounds.h))
        // The size is the fault here, not the display: a headless run would not help.
        error = "no window of " + std::to_string(options.width) + "x" + std::to_string(options.height) + ": " +
                SDL_GetError() + " (the display is " + std::to_string(bounds.w) + "x" + std::to_string(bounds.h) +
                "); ask for a smaller one with --window WxH";
    else
        error = std::string("no window: ") + (xFailure.empty() ? SDL_GetError() : xFailure) + "; " + HEADLESS_HINT;
    SDL_Quit();
    return false;
}

bool SdlPlatform::checkContext(const std::string& xFailure, std::string& error) {
#ifdef __EMSCRIPTEN__
    (void)xFailure;
    if (!m_context) {
        error = std::string("no WebGL 2 context: ") + SDL_GetError();
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
        SDL_Quit();
        return false;
    }
    m_vsync = true;  // the browser's frame callback paces the loop
    m_rendererName = web::rendererName();
    web::stampPointerEventsFromThePage();
#else
    if (!xFailure.empty() && m_context) {
        // A context made after a refused request is not one to draw with.
        SDL_GL_DeleteContext(m_context);
        m_context = nullptr;
        SDL_SetError("%s", xFailure.c_str());
    }
    if (!m_context && (xFailure.find("BadAlloc") != std::string::npos || shortOfMemory())) {
        // What the server or the driver said comes of the shortage; it is named second.
        const bool serverOut = xFailure.find("BadAlloc") != std::string::npos;
        error = std::string("not enough memory for the window's OpenGL context (") +
                (serverOut ? xFailure.c_str() : SDL_GetError()) + "); free some memory, or " + HEADLESS_HINT;
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
        SDL_Quit();
        return false;
    }
    if (!m_context || epoxy_gl_version() < 33) {
        error = std::string("no OpenGL 3.3 context: ") +
                (m_context ? "the driver offers only OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." +
                                 std::to_string(epoxy_gl_version() % 10)
                           : std::string(SDL_GetError())) +
                " (the window needs OpenGL 3.3 core; Mesa's llvmpipe gives it in software); " + HEADLESS_HINT;
        if (m_context) SDL_GL_DeleteContext(m_context);
        SDL_DestroyWindow(m_window);
        m_context = nullptr;
        m_window = nullptr;
        SDL_Quit();
        return false;
    }
    m_vsync = SDL_GL_SetSwapInterval(1) == 0;
    if (const auto* name = glGetString(GL_RENDERER)) m_rendererName = reinterpret_cast<const char*>(name);
#endif
    return true;
}

bool SdlPlatform::startDrawing(const SdlOptions& options, std::string& error) {
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(m_window), &mode) == 0 && mode.refresh_rate > 0)
        m_refreshRate = mode.refresh_rate;
    m_renderer = std::make_unique<GlRenderer>();
    GlRenderer::Options ro;
    ro.msaaSamples = options.msaaSamples;
    std::string glError;
    if (!m_renderer->init(ro, glError)) {
        error = "the OpenGL 3.3 context cannot run the renderer (" + glError + "); " + HEADLESS_HINT;
        return false;
    }
    m_canvas = std::make_unique<GlCanvas>(*m_renderer);
    if (!m_canvas->init(glError)) {
        error = "the OpenGL 3.3 context cannot draw the interface (" + glError + "); " + HEADLESS_HINT;
        return false;
    }
    return true;
}

void SdlPlatform::openAudio(const SdlOptions& options) {
    if (options.audio) {
        std::string audioError;
        m_mixer = SdlAudioMixer::open(audioError);
        if (!m_mixer) Log::warning("audio: no sound device (" + audioError + "); playing silent");
    }
    if (!m_mixer) m_mixer = std::make_unique<RecordingMixer>();
}

SdlPlatform::~SdlPlatform() {
    if (m_frameFence) glDeleteSync(static_cast<GLsync>(m_frameFence));
    m_mixer.reset();
    m_canvas.reset();
    m_renderer.reset();
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_Quit();
}

const char* SdlPlatform::videoDriver() const { return SDL_GetCurrentVideoDriver(); }

bool SdlPlatform::softwareRenderer() const {
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "SwiftShader"})
        if (m_rendererName.find(soft) != std::string::npos) return true;
    return false;
}

bool SdlPlatform::isMobile() const {
#ifdef __EMSCRIPTEN__
    return web::coarsePointer();
#else
    return false;
#endif
}

Rect SdlPlatform::safeArea() const {
    const Rect whole{0.0f, 0.0f, static_cast<float>(m_width), static_cast<float>(m_height)};
    return m_safeArea.width > 0.0f && m_safeArea.height > 0.0f ? m_safeArea : whole;
}

void SdlPlatform::setBackButtonCaptured(bool captured) {
#ifdef __EMSCRIPTEN__
    web::captureBackButton(captured);
#else
    (void)captured;  // a desktop window has no back action; Android's reaches SDL as the key itself
#endif
}

void SdlPlatform::updateSize() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
#ifdef __EMSCRIPTEN__
    web::fitCanvas(m_drawableWidth, m_drawableHeight);
#else
    SDL_GL_GetDrawableSize(m_window, &m_drawableWidth, &m_drawableHeight);
#endif
    // A minimised or collapsed window keeps the last real size for the game's layout.
    if (m_drawableWidth > 0 && m_drawableHeight > 0) {
        m_width = m_drawableWidth;
        m_height = m_drawableHeight;
    }
    m_mapper.setSizes(ww, wh, m_drawableWidth, m_drawableHeight);
    if (ww > 0 && m_drawableWidth > 0) m_cssScale = static_cast<float>(m_drawableWidth) / static_cast<float>(ww);
#ifdef __EMSCRIPTEN__
    // Read once a frame here: asking the page's style costs a style pass.
    float left = 0, right = 0, top = 0, bottom = 0;
    web::safeAreaInsets(left, right, top, bottom);
    int cssWidth = 1, cssHeight = 1;
    web::canvasCssSize(cssWidth, cssHeight);
    const float sx = static_cast<float>(m_width) / static_cast<float>(cssWidth);
    const float sy = static_cast<float>(m_height) / static_cast<float>(cssHeight);
    m_cssScale = sx;
    m_safeArea = {left * sx, bottom * sy, static_cast<float>(m_width) - (left + right) * sx,
                  static_cast<float>(m_height) - (top + bottom) * sy};
#else
    const float* inset = m_options.safeInsets;
    if (inset[0] > 0.0f || inset[1] > 0.0f || inset[2] > 0.0f || inset[3] > 0.0f) {
        const float k = m_cssScale;
        m_safeArea = {inset[0] * k, inset[3] * k, static_cast<float>(m_width) - (inset[0] + inset[1]) * k,
                      static_cast<float>(m_height) - (inset[2] + inset[3]) * k};
    }
#endif
}

void SdlPlatform::setFullscreen(bool on) {
    if (on == m_fullscreen) return;
    if (on) SDL_GetWindowSize(m_window, &m_windowedWidth, &m_windowedHeight);
    if (SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) m_fullscreen = on;
    // Not every driver gives the window its old size back when it leaves fullscreen.
    if (!m_fullscreen && m_windowedWidth > 0 && m_windowedHeight > 0)
        SDL_SetWindowSize(m_window, m_windowedWidth, m_windowedHeight);
    updateSize();
}

void SdlPlatform::setWindowSize(int width, int height) {
    SDL_SetWindowSize(m_window, std::max(width, 1), std::max(height, 1));
    updateSize();
}

bool SdlPlatform::pollEvents(Input& input) {
    bool keepRunning = true;
    m_mapper.beginFrame(input);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                keepRunning = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) m_mapper.cancelAll(input);
                m_exposed = true;
                updateSize();
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) setFullscreen(!m_fullscreen);
                m_mapper.handle(e, input);
                break;
            default:
                m_mapper.handle(e, input);
                break;
        }
    }
    m_mapper.endFrame(input, static_cast<double>(SDL_GetTicks()) / 1000.0);
    m_scripted.apply(input);
    return keepRunning;
}

double SdlPlatform::frameDelta() {
    const Uint64 now = SDL_GetPerformanceCounter();
    double delta = 1.0 / 60.0;
    if (!m_first) delta = static_cast<double>(now - m_lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    m_first = false;
    m_lastCounter = now;
    return m_options.fixedFrameDelta > 0.0 ? m_options.fixedFrameDelta : delta;
}

void SdlPlatform::setTargetFrameRate(int fps) { m_targetFps = fps > 0 ? fps : 0; }

void SdlPlatform::prepareShaders(int qualityLevel) { m_renderer->prepareShaders(qualityLevel); }
void SdlPlatform::prepareMesh(const Mesh& mesh) { m_renderer->prepareMesh(mesh); }
void SdlPlatform::prepareTexture(const Texture& texture) { m_renderer->prepareTexture(texture); }
void SdlPlatform::prepareText(float pixelSize) { m_canvas->prepareText(pixelSize); }

int SdlPlatform::limiterRate(bool visible, bool presented) const {
    if (m_options.fixedFrameDelta > 0.0) return 0;  // repeatable runs go as fast as they can
    if (!visible) return 30;                        // a hidden window must not spin
    // Until the game asks, hold a window without vsync at 60 rather than burn a core.
    const int fps = m_targetFps < 0 ? 60 : m_targetFps;
    // A frame not presented is not held back by vsync: the limiter keeps the loop at the game's rate.
    if (!presented) return fps > 0 ? fps : 60;
    // With vsync on, presenting already holds the loop at the display's rate; the limiter only
    // steps in below it.
    return m_vsync && (fps == 0 || fps >= m_refreshRate - 1) ? 0 : fps;
}

bool SdlPlatform::captureScreenshot(const std::filesystem::path& file) {
    m_pendingCaptures.push_back(file);
    return true;
}

void SdlPlatform::captureNow() {
    if (m_keepLastFrame) m_lastFrame = m_renderer->readPixels(m_drawableWidth, m_drawableHeight);
    if (m_pendingCaptures.empty()) return;
    std::vector<std::uint8_t> read;
    if (!m_keepLastFrame) read = m_renderer->readPixels(m_drawableWidth, m_drawableHeight);
    const std::vector<std::uint8_t>& pixels = m_keepLastFrame ? m_lastFrame : read;
    for (const auto& file : m_pendingCaptures) {
        std::string error;
        if (!writePng(file, m_drawableWidth, m_drawableHeight, pixels, error)) {
            ++m_failedCaptures;
            Log::warning("screenshot: cannot save " + file.string() + ": " + error);
        }
    }
    m_pendingCaptures.clear();
}

void SdlPlatform::finishGpu() { glFinish(); }

bool SdlPlatform::mustDraw(Engine& engine) {
    // The fingerprint costs a walk over the scene; redrawing it in software costs cores.
    const std::uint64_t signature = frameSignature(engine, m_drawableWidth, m_drawableHeight) ^ (m_drawScene ? 1u : 0u);
    const double now =
        static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
    const bool rest = m_options.fixedFrameDelta <= 0.0 && m_options.idleRedrawSeconds > 0.0 && !m_exposed &&
                      m_pendingCaptures.empty() && signature == m_lastSignature &&
                      now - m_lastDrawn < m_options.idleRedrawSeconds;
    if (rest) return false;
    m_lastSignature = signature;
    m_lastDrawn = now;
    m_exposed = false;
    return true;
}

void SdlPlatform::render(Engine& engine) {
    updateSize();
    // Asked of the window each frame: the order of its show, hide and minimise events varies by
    // driver, and a missed one must not stop the drawing for good.
    const bool minimized = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED) != 0;
    const bool visible = !minimized && m_drawableWidth > 0 && m_drawableHeight > 0;
    const bool draw = visible && mustDraw(engine);
    if (draw) {
        ++m_presentedFrames;
        if (m_drawScene) {
            m_renderer->renderScene(engine, m_drawableWidth, m_drawableHeight);
            m_canvas->render(engine, m_drawableWidth, m_drawableHeight);
        } else {
            m_renderer->renderEmpty(m_drawableWidth, m_drawableHeight);
        }
        captureNow();
        SDL_GL_SwapWindow(m_window);
#ifndef __EMSCRIPTEN__
        // At most one frame in flight: offscreen surfaces ignore the swap, and without this wait a
        // software driver queues frame after frame (hundreds of megabytes, and frames shown late).
        if (m_frameFence) {
            glClientWaitSync(static_cast<GLsync>(m_frameFence), GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000);
            glDeleteSync(static_cast<GLsync>(m_frameFence));
        }
        m_frameFence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        glFlush();
#endif
    }
#ifdef __EMSCRIPTEN__
    // A page must never sleep: the browser calls each frame when the display wants one, every
    // second one when the game asks for 30 frames a second or fewer.
    const int interval = m_targetFps > 0 && m_targetFps <= m_refreshRate / 2 ? 2 : 1;
    if (interval != m_appliedInterval && web::setFrameInterval(interval)) m_appliedInterval = interval;
#else
    const int rate = limiterRate(visible, draw);
    if (m_limiter.targetRate() != rate) m_limiter.setTargetRate(rate);
    if (rate > 0) {
        const double now = static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency();
        const double wait = m_limiter.waitTime(now);
        if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
#endif
}

}  // namespace engine
