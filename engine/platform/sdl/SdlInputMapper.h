#pragma once
// Turns SDL events into the engine's Input: mouse -> pointer and "Fire1" (pixels from the
// bottom-left of the drawable, so high-DPI screens map one to one), touches -> the touch list with
// its five phases, keys -> lower-case key names ("f9", "space", "escape"). A touch that begins and
// ends within one frame shows Began in that frame and Ended in the next, so gesture code sees both.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/Input.h"

union SDL_Event;

namespace engine {

class SdlInputMapper {
public:
    /// Window size in points and drawable size in pixels (they differ on high-DPI screens).
    void setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    /// Starts this frame's input (before the frame's events).
    void beginFrame(Input& input);
    /// Applies one event.
    void handle(const SDL_Event& event, Input& input);
    /// Publishes the touch list (after the frame's events).
    void endFrame(Input& input);
    /// The window lost focus: touches are cancelled and a held button is let go.
    void cancelAll(Input& input);

    /// SDL's name for a key, as the engine spells it ("F9" -> "f9", "Left Shift" -> "left shift").
    static std::string keyName(const char* sdlName);

private:
    struct TrackedTouch {
        Touch touch;
        std::int64_t sdlTouch = 0, sdlFinger = 0;
        bool endPending = false;  // lifted in the frame it began: report Ended next frame
    };
    Vec2 toPixels(float windowX, float windowY) const;
    Vec2 normalisedToPixels(float x, float y) const;
    TrackedTouch* findTouch(std::int64_t touchId, std::int64_t fingerId);
    int freeFingerId() const;

    float m_scaleX = 1, m_scaleY = 1;
    int m_drawableWidth = 1, m_drawableHeight = 1;
    std::vector<TrackedTouch> m_touches;
};

}  // namespace engine
