#pragma once
// How hard a flick throws: the flick's speed, in pixels of a reference screen per second, mapped
// linearly from a slow flick to a hard one onto a launch speed range, and held at its ends. A
// harder flick is a faster ball everywhere between the two ends, whatever the screen's size.

#include <algorithm>

namespace Alleycraft {

struct FlickResponse {
    /// Height of the screen the flick speeds are measured on, pixels.
    float referenceHeight = 1080.0f;
    /// The slowest flick that still earns more than the slowest launch, reference pixels per second.
    float slowFlick = 1500.0f;
    /// The hardest flick that still earns more, reference pixels per second.
    float hardFlick = 4500.0f;
    /// Launch speeds at the two ends (whatever unit the player's power turns into a launch).
    float slowLaunch = 8.0f;
    float hardLaunch = 11.0f;

    /// Launch speed for a flick of `pixelsPerSecond` on a screen `screenHeight` pixels tall.
    float launchSpeed(float pixelsPerSecond, int screenHeight) const {
        const float reference =
            screenHeight > 0 ? pixelsPerSecond * referenceHeight / static_cast<float>(screenHeight) : pixelsPerSecond;
        const float span = hardFlick - slowFlick;
        const float u = span > 0.0f ? std::clamp((reference - slowFlick) / span, 0.0f, 1.0f) : 1.0f;
        return slowLaunch + (hardLaunch - slowLaunch) * u;
    }
};

}  // namespace Alleycraft
