#pragma once
// Headless backend: no window, no device.
// Implements: virtual screen (default 1920x1080), fixed frame delta (default 1/60 s) so runs repeat
// exactly, scripted input, a renderer that draws nothing (onPreCull still runs), a recording mixer.
// Lacks: pixels (captureScreenshot returns false).

#include "engine/audio/AudioMixer.h"
#include "engine/base/Platform.h"
#include "engine/input/ScriptedInput.h"

namespace engine {

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(int width = 1920, int height = 1080, double frameDelta = 1.0 / 60.0)
        : m_width(width), m_height(height), m_delta(frameDelta) {}

    const char* name() const override { return "headless"; }
    bool pollEvents(Input& input) override;
    double frameDelta() override { return m_delta; }
    int screenWidth() const override { return m_width; }
    int screenHeight() const override { return m_height; }
    void render(Engine&) override { ++m_framesRendered; }
    AudioMixer& audio() override { return m_mixer; }
    bool isMobile() const override { return m_mobile; }
    bool interactive() const override { return m_interactive; }

    /// Resizes the virtual screen, pixels.
    void setScreenSize(int width, int height) {
        m_width = width;
        m_height = height;
    }
    /// A virtual notch: the part of the screen left clear, pixels from the bottom-left (an empty
    /// rect: the whole screen).
    void setSafeArea(Rect safe) { m_safe = safe; }
    Rect safeArea() const override { return m_safe.width > 0.0f ? m_safe : Platform::safeArea(); }
    /// A virtual pixel ratio: screen pixels per CSS pixel (a phone's page at ratio 3: 3).
    void setCssPixelScale(float scale) { m_cssScale = scale; }
    float cssPixelScale() const override { return m_cssScale; }
    /// Real seconds each frame advances (also the game delta at time scale 1).
    void setFrameDelta(double seconds) { m_delta = seconds; }
    /// Pretends to be a phone (touch gestures) or a desktop (mouse).
    void setMobile(bool mobile) { m_mobile = mobile; }
    /// Pretends a person plays in front of it (tests of what waits for a tap).
    void setInteractive(bool interactive) { m_interactive = interactive; }
    ScriptedInput& scripted() { return m_scripted; }
    RecordingMixer& mixer() { return m_mixer; }
    long long framesRendered() const { return m_framesRendered; }

private:
    int m_width, m_height;
    double m_delta;
    bool m_mobile = false;
    bool m_interactive = false;
    Rect m_safe{0.0f, 0.0f, 0.0f, 0.0f};
    float m_cssScale = 1.0f;
    ScriptedInput m_scripted;
    RecordingMixer m_mixer;
    long long m_framesRendered = 0;
};

}  // namespace engine
