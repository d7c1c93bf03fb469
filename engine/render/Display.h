#pragma once
// The device's screen as the game sees it: size, orientation rules, target frame rate and PNG
// capture. One per engine, created on first use; it forwards to the platform backend.

#include <filesystem>

#include "engine/core/Subsystem.h"

namespace engine {

class Engine;

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Display : public Subsystem {
public:
    explicit Display(Engine& engine) : m_engine(&engine) {}
    /// The engine's display, created on first use.
    static Display& of(Engine& engine);

    /// Drawable screen size, pixels.
    int width() const;
    int height() const;

    /// How the screen follows the device: a fixed orientation or automatic rotation among the
    /// allowed ones. Desktop windows stay as they are; phones honour it.
    ScreenOrientation orientation = ScreenOrientation::AutoRotation;
    bool autorotateToPortrait = true;
    bool autorotateToPortraitUpsideDown = true;
    bool autorotateToLandscapeLeft = true;
    bool autorotateToLandscapeRight = true;

    /// Frames per second the frame loop aims for; 0 or less runs as fast as the display allows.
    int targetFrameRate() const { return m_targetFrameRate; }
    void setTargetFrameRate(int fps);

    /// While set, the device's back action comes to the game as the key "ac back" (where the device
    /// has one: a phone, a browser's back) instead of leaving the game.
    void setBackButtonCaptured(bool captured);
    bool backButtonCaptured() const { return m_backCaptured; }

    /// Saves the screen as a PNG at `file` (relative names resolve in the working folder) once the
    /// current frame is drawn. Returns false when this backend has no pixels to save.
    bool captureScreenshot(const std::filesystem::path& file);

private:
    Engine* m_engine;
    int m_targetFrameRate = -1;
    bool m_backCaptured = false;
};

}  // namespace engine
