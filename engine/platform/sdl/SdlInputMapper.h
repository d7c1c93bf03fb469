#pragma once
// Turns SDL events into the engine's Input: mouse -> pointer and "Fire1" (pixels from the
// bottom-left of the drawable, so high-DPI screens map one to one), touches -> the touch list with
// its five phases, keys -> lower-case key names ("f9", "space", "escape"). A touch that begins and
// ends within one frame shows Began in that frame and Ended in the next, so gesture code sees both;
// every touch keeps where and when it landed (Touch::pressPosition, pressTime), and the input keeps
// the primary button's press point, so a press whose movement or release came in the same frame is
// still judged from its own start.
//
// Rest is judged from the events' own stamps, not from frames: a busy page or a 120 Hz screen
// leaves frames without a movement event while the finger travels, and those count as moved. A
// finger (or held mouse) is at rest once no movement has come for RESTING_SILENCE, and a lift that
// comes LIFT_REST or more after the last movement, where that movement left it, followed a rest:
// the touch then shows Stationary in the lift's frame and Ended in the next.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/Input.h"

union SDL_Event;

namespace engine {

class SdlInputMapper {
public:
    /// No movement for this long, seconds: the finger rests (one travelling reports every frame or
    /// two, even on a page whose frames run long).
    static constexpr double RESTING_SILENCE = 0.1;
    /// A lift this long after the last movement, seconds, at the point it left: the finger rested.
    static constexpr double LIFT_REST = 0.03;

    /// Window size in points and drawable size in pixels (they differ on high-DPI screens).
    void setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    /// Starts this frame's input (before the frame's events).
    void beginFrame(Input& input);
    /// Applies one event.
    void handle(const SDL_Event& event, Input& input);
    /// Publishes the touch list (after the frame's events). `now` is the event clock at the end of
    /// the frame's events, seconds (SDL_GetTicks); negative: unknown, and a frame without a
    /// movement event is then a stationary one.
    void endFrame(Input& input, double now = -1.0);
    /// The window lost focus: touches are cancelled and a held button is let go.
    void cancelAll(Input& input);

    /// SDL's name for a key, as the engine spells it ("F9" -> "f9", "Left Shift" -> "left shift").
    static std::string keyName(const char* sdlName);

private:
    struct TrackedTouch {
        Touch touch;
        std::int64_t sdlTouch = 0, sdlFinger = 0;
        bool endPending = false;  // lifted in the frame it began, or after a rest: report Ended next frame
        bool heard = false;       // a movement or the lift came this frame
    };
    /// The held mouse's latest movement (or press): where and when, for the rest verdicts.
    Vec2 m_pointerMovedAt;
    double m_pointerMoveTime = -1.0;
    bool m_pointerMovedThisFrame = false;
    bool m_pointerHeld = false;
    Vec2 toPixels(float windowX, float windowY) const;
    Vec2 normalisedToPixels(float x, float y) const;
    TrackedTouch* findTouch(std::int64_t touchId, std::int64_t fingerId);
    int freeFingerId() const;

    float m_scaleX = 1, m_scaleY = 1;
    int m_drawableWidth = 1, m_drawableHeight = 1;
    std::vector<TrackedTouch> m_touches;
};

}  // namespace engine
