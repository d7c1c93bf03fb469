#pragma once
// The backend interface: what a platform (headless, SDL window) gives the engine. A tiny API in the
// order the frame uses it: events, clocks, screen, drawing, audio.

#include <filesystem>
#include <string>

#include "engine/base/Math.h"

namespace engine {

class Engine;
class Input;
class AudioMixer;
class Mesh;
class Texture;

class Platform {
public:
    virtual ~Platform() = default;
    /// Short backend name for logs ("headless", "sdl").
    virtual const char* name() const = 0;
    /// Step 1: fills this frame's input. Returns false when the user asked to quit.
    virtual bool pollEvents(Input& input) = 0;
    /// Real seconds since the previous call (the first call returns one nominal frame).
    virtual double frameDelta() = 0;
    /// Screen (drawable) size in pixels.
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    /// The part of the screen clear of notches and rounded corners, pixels from the bottom-left
    /// (the whole screen where the device has none).
    virtual Rect safeArea() const {
        return {0.0f, 0.0f, static_cast<float>(screenWidth()), static_cast<float>(screenHeight())};
    }
    /// Screen pixels per CSS pixel (a page's drawing buffer over its layout size; a desktop window's
    /// drawable over its window size): what a finger-sized control is measured in.
    virtual float cssPixelScale() const { return 1.0f; }
    /// Step 9: draws the scene and the canvases, then presents.
    virtual void render(Engine& engine) = 0;
    /// The audio device (a recording mixer when there is no sound device).
    virtual AudioMixer& audio() = 0;
    /// True on phones, where gestures come from touches rather than the mouse.
    virtual bool isMobile() const { return false; }
    /// True where a person plays in front of the screen (a window, a page); false for the headless
    /// backend, whose runs play themselves and must never wait for a tap.
    virtual bool interactive() const { return true; }
    /// Whether the program may end itself (a desktop window, headless); false in a browser's page,
    /// which the player leaves by closing it.
    virtual bool canQuit() const { return true; }
    /// Frames per second the loop should aim for (0 = as fast as possible / vsync).
    virtual void setTargetFrameRate(int fps) { (void)fps; }
    /// While `captured`, the device's back action (a phone's back button, the browser's back) stays
    /// in the game as the key "ac back" instead of leaving it. Backends without one ignore this.
    virtual void setBackButtonCaptured(bool captured) { (void)captured; }

    // Readying what drawing will need before it is first drawn, so that the first frames that use
    // it do not stall (a loading screen spreads these over its frames). Backends without a GPU do
    // nothing.
    /// Compiles the shader programs that drawing at graphics quality `qualityLevel` uses.
    virtual void prepareShaders(int qualityLevel) { (void)qualityLevel; }
    /// Uploads a mesh, or a texture, now rather than when it is first drawn.
    virtual void prepareMesh(const Mesh& mesh) { (void)mesh; }
    virtual void prepareTexture(const Texture& texture) { (void)texture; }
    /// Bakes (and uploads) the font atlas for text drawn at `pixelSize` screen pixels.
    virtual void prepareText(float pixelSize) { (void)pixelSize; }

    /// Saves the last drawn frame as a PNG. Returns false when there is nothing to capture.
    virtual bool captureScreenshot(const std::filesystem::path& file) {
        (void)file;
        return false;
    }
};

}  // namespace engine
