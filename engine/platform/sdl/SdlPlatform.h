#pragma once
// Desktop backend: an SDL2 window with an OpenGL 3.3 core context.
// Implements: a resizable, high-DPI aware window (1280x720 unless told otherwise, fullscreen on
// request, F11 toggles), mouse / touch / keys into Input (SdlInputMapper), real frame times or a
// fixed delta for repeatable captures, vsync where the driver gives it and a frame limiter
// otherwise, the scene and canvases drawn by GlRenderer and GlCanvas, PNG capture after a frame
// is drawn, SDL_mixer sound (silent when there is no device).
// Lacks: orientation changes on desktop (the window keeps its shape), a multi-window mode.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/base/Platform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/sdl/FrameLimiter.h"
#include "engine/platform/sdl/SdlInputMapper.h"

struct SDL_Window;

namespace engine {

class GlRenderer;
class GlCanvas;

struct SdlOptions {
    int width = 1280;  // window size, points
    int height = 720;
    bool fullscreen = false;  // borderless fullscreen on the current display
    std::string title = "Alleycraft";
    // The window's icon in the task bar and the window list: iconSize x iconSize RGBA pixels, rows from
    // the top; none (the system's own) when empty.
    std::vector<std::uint8_t> iconRgba;
    int iconSize = 0;
    bool allowInvisible = false;   // accept SDL's offscreen driver (captures, tests, benchmarks)
    double fixedFrameDelta = 0.0;  // > 0: each frame advances this many seconds, at full speed
    bool audio = true;             // open the sound device (silent without one either way)
    int msaaSamples = 4;           // multisampling of the 3D picture; 0 off
    // A live window whose picture has not changed presents nothing new but redraws this often (seconds)
    // all the same; 0 redraws every frame. Fixed-delta runs (captures, benchmarks) draw every frame.
    double idleRedrawSeconds = 1.0;
    // The screen's edges hidden by a notch or a home bar, points (left, right, top, bottom): a desktop
    // window shows a phone's safe area with them. A browser reads its own (env(safe-area-inset-*)).
    float safeInsets[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

class SdlPlatform : public Platform {
public:
    /// Opens the window and its GL context. Returns null, with a message naming what is missing and
    /// what to run instead, when there is no display or no OpenGL 3.3 context.
    static std::unique_ptr<SdlPlatform> create(const SdlOptions& options, std::string& error);
    ~SdlPlatform() override;

    const char* name() const override { return "sdl"; }
    bool pollEvents(Input& input) override;
    double frameDelta() override;
    int screenWidth() const override { return m_width; }
    int screenHeight() const override { return m_height; }
    void render(Engine& engine) override;
    AudioMixer& audio() override { return *m_mixer; }
    /// In a browser, true where the main pointer is a finger; a desktop window is never a phone.
    bool isMobile() const override;
#ifdef __EMSCRIPTEN__
    bool canQuit() const override { return false; }
#endif
    void setTargetFrameRate(int fps) override;
    void setBackButtonCaptured(bool captured) override;
    Rect safeArea() const override;
    float cssPixelScale() const override { return m_cssScale; }
    void prepareShaders(int qualityLevel) override;
    void prepareMesh(const Mesh& mesh) override;
    void prepareTexture(const Texture& texture) override;
    void prepareText(float pixelSize) override;
    /// Queues a capture of the frame being drawn (or the next one, outside a frame); the file is
    /// written once that frame is complete. Always true here: failures are counted and logged.
    bool captureScreenshot(const std::filesystem::path& file) override;

    /// Captures that could not be written so far.
    int failedCaptures() const { return m_failedCaptures; }
    /// Frames drawn and presented so far; a frame whose picture would not change is not drawn.
    long long presentedFrames() const { return m_presentedFrames; }
    /// Captures queued and not yet written.
    int pendingCaptures() const { return static_cast<int>(m_pendingCaptures.size()); }
    void setFullscreen(bool on);
    bool fullscreen() const { return m_fullscreen; }
    /// Resizes the window (points).
    void setWindowSize(int width, int height);
    /// False: frames clear to black and draw no scene or canvas (benchmark baseline).
    void setDrawScene(bool on) { m_drawScene = on; }
    /// Name of SDL's video driver ("x11", "wayland", "offscreen", ...).
    const char* videoDriver() const;
    /// True when presenting waits for the display's refresh.
    bool vsync() const { return m_vsync; }
    /// The GL driver's own name for the renderer ("llvmpipe (LLVM 15.0.6, 256 bits)", ...).
    const std::string& rendererName() const { return m_rendererName; }
    /// True when the pixels are made by the CPU (Mesa's llvmpipe and its kin): a lower quality
    /// level suits it.
    bool softwareRenderer() const;
    /// Blocks until the GPU has finished the frames sent so far (timings).
    void finishGpu();
    /// Keeps a copy of every frame as it is presented (tests read it back; it costs a read-back).
    void setKeepLastFrame(bool on) { m_keepLastFrame = on; }
    /// The last presented frame as RGBA bytes, rows from the top; empty unless kept.
    const std::vector<std::uint8_t>& lastFrame() const { return m_lastFrame; }
    GlRenderer& renderer() { return *m_renderer; }
    /// Synthetic input, applied after the window's own events each frame (demo play, tests).
    ScriptedInput& scripted() { return m_scripted; }

private:
    SdlPlatform() = default;
    // The steps of create(), in order. Each that can fail returns false with `error` set.
    static bool startVideo(const SdlOptions& options, std::string& error);
    bool openWindow(const SdlOptions& options, std::string& xFailure, std::string& error);
    void setIcon(const SdlOptions& options);
    bool checkContext(const std::string& xFailure, std::string& error);
    bool startDrawing(const SdlOptions& options, std::string& error);
    void openAudio(const SdlOptions& options);
    void updateSize();
    void captureNow();
    int limiterRate(bool visible, bool presented) const;
    bool mustDraw(Engine& engine);

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    void* m_frameFence = nullptr;  // GL sync object of the frame last presented
    std::unique_ptr<GlRenderer> m_renderer;
    std::unique_ptr<GlCanvas> m_canvas;
    std::unique_ptr<AudioMixer> m_mixer;
    SdlInputMapper m_mapper;
    ScriptedInput m_scripted;
    FrameLimiter m_limiter;
    SdlOptions m_options;
    std::vector<std::filesystem::path> m_pendingCaptures;
    std::vector<std::uint8_t> m_lastFrame;
    std::string m_rendererName;
    int m_width = 1, m_height = 1;            // drawable pixels (last non-zero size)
    float m_cssScale = 1.0f;                  // drawable pixels per CSS (window) pixel
    Rect m_safeArea{0.0f, 0.0f, 0.0f, 0.0f};  // clear of notches, drawable pixels (empty: all)
    int m_drawableWidth = 0, m_drawableHeight = 0;
    int m_refreshRate = 60;
    int m_targetFps = -1;  // asked for by the game; -1 not yet
    int m_failedCaptures = 0;
    long long m_presentedFrames = 0;
    std::uint64_t m_lastSignature = 0;  // of the frame last presented
    double m_lastDrawn = -1e9;          // seconds (performance counter) it was drawn at
    bool m_exposed = true;              // the window asked to be drawn again (shown, resized, uncovered)
    unsigned long long m_lastCounter = 0;
    bool m_first = true;
    bool m_fullscreen = false;
    int m_windowedWidth = 0, m_windowedHeight = 0;  // window size, points, before fullscreen
    bool m_vsync = false;
    bool m_drawScene = true;
    bool m_keepLastFrame = false;
    int m_appliedInterval = 1;  // browser frames per game frame (web)
};

}  // namespace engine
