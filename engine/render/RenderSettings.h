#pragma once
// The look of the whole picture: graphics quality level, fog, ambient light and the clear of the
// whole screen. One per engine, created on first use; it outlives scene loads, so a scene that
// wants its own fog or ambient sets them when it is built.
//
// Quality levels: 0 plain, 1 adds fog (when a component switches it on), 2 and above add shadows and
// let image effects such as FastBloom run. The game cycles 0..2; levels up to MAX_QUALITY exist so
// that code written for more levels keeps working, and draw like level 2.

#include "engine/base/Math.h"
#include "engine/core/Subsystem.h"

namespace engine {

class Engine;

class RenderSettings : public Subsystem {
public:
    static constexpr int MAX_QUALITY = 5;
    static constexpr int DEFAULT_QUALITY = 2;

    /// The engine's settings, created (with the defaults below) on first use.
    static RenderSettings& of(Engine& engine);

    /// Current graphics quality level, 0 .. MAX_QUALITY.
    int qualityLevel() const { return m_quality; }
    /// Sets the level, clamped into 0 .. MAX_QUALITY.
    void setQualityLevel(int level);
    /// Display name of a level ("Fast", "Good", "Beautiful", ...); "" out of range.
    static const char* qualityName(int level);
    /// Shadows are drawn at this level and above.
    bool shadowsEnabled() const { return m_quality >= 2; }

    bool fog = false;                             // scene fog on or off
    Color fogColor{0.05f, 0.05f, 0.07f, 1};       // sRGB
    float fogStart = 8.0f;                        // world units from the camera where fog begins
    float fogEnd = 60.0f;                         // world units where fog is total
    Color ambientSky{0.35f, 0.35f, 0.4f, 1};      // sRGB light from above on every surface
    Color ambientGround{0.15f, 0.13f, 0.12f, 1};  // sRGB light from below

    /// Asks for the whole screen, bars included, to be cleared to `c` before this frame's cameras
    /// draw (cameras call it just before culling). Without a request the screen clears to black.
    void requestScreenClear(Color c) {
        m_screenClear = c;
        m_clearRequested = true;
    }
    /// The colour of this frame's whole-screen clear; the renderer calls it once per frame, which
    /// also forgets the request.
    Color takeScreenClear();
    /// What takeScreenClear() would give now, without forgetting the request.
    Color peekScreenClear() const { return m_clearRequested ? m_screenClear : Color{0, 0, 0, 1}; }

private:
    int m_quality = DEFAULT_QUALITY;
    Color m_screenClear{0, 0, 0, 1};
    bool m_clearRequested = false;
};

}  // namespace engine
