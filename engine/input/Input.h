#pragma once
// This frame's input: the primary button (virtual button "Fire1"), the pointer, the axis "Mouse X",
// touches and keys. A backend fills it in step 1 of the frame; components read it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

/// Stationary: the finger did not move over the frame's span. Backends with event times judge it
/// from them, so a frame that only brought no news of a travelling finger counts as Moved.
enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // pixels from the bottom-left corner
    Vec2 deltaPosition;  // pixels moved since the last frame
    TouchPhase phase = TouchPhase::Began;
    double eventTime = -1.0;  // platform event clock of the latest change (landing, move, lift), seconds;
                              // negative when the backend gives no times
    // Where and when the finger landed, kept for the touch's life: a landing whose moves (or lift)
    // came in the same frame still has its own point and stamp (pressTime negative: no times).
    Vec2 pressPosition;
    double pressTime = -1.0;
};

/// Which stream the game's gesture code reads: touches (phones) or the mouse (elsewhere).
enum class PointerMode { Mouse, Touch };

class Input {
public:
    /// Pointer position in pixels from the bottom-left corner (z is 0).
    Vec3 mousePosition() const { return {m_pointer.x, m_pointer.y, 0.0f}; }
    /// Virtual buttons: "Fire1" is the primary pointer button (left mouse button or first touch).
    bool getButtonDown(std::string_view name) const;
    bool getButton(std::string_view name) const;
    bool getButtonUp(std::string_view name) const;
    /// Mouse buttons by number (0 is the primary button).
    bool getMouseButtonDown(int button) const { return button == 0 && m_primaryDown; }
    bool getMouseButton(int button) const { return button == 0 && m_primaryHeld; }
    bool getMouseButtonUp(int button) const { return button == 0 && m_primaryUp; }
    /// When the primary button last went down / up, seconds on the platform's event clock (the moment
    /// the device reported it, not the frame that read it); negative when the backend gives no times.
    double primaryPressTime() const { return m_pressTime; }
    /// Where the pointer was when the primary button last went down: a press whose movement (or
    /// release) came in the same frame still has its own point.
    Vec3 primaryPressPosition() const { return {m_pressPosition.x, m_pressPosition.y, 0.0f}; }
    double primaryReleaseTime() const { return m_releaseTime; }
    /// When the pointer last moved (or was pressed), seconds on the platform's event clock; negative
    /// when the backend gives no times.
    double pointerMoveTime() const { return m_moveTime; }
    /// The held pointer did not move over this frame's span, or the release came after it rested:
    /// the platform's verdict from its events' stamps (a frame that merely brought no event is not
    /// a rest). Never set by a backend without times.
    bool pointerResting() const { return m_pointerResting; }
    /// Axes: "Mouse X" / "Mouse Y" are the pointer's movement this frame in pixels x 0.1 (in touch mode the
    /// jump to where a finger lands does not count).
    float getAxis(std::string_view name) const;
    int touchCount() const { return static_cast<int>(m_touches.size()); }
    const Touch& getTouch(int index) const { return m_touches.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& touches() const { return m_touches; }
    /// Keys by lower-case name ("f9", "space", "escape", "a", ...): went down this frame / held.
    bool getKeyDown(std::string_view key) const;
    bool getKey(std::string_view key) const;

    PointerMode pointerMode() const { return m_mode; }
    void setPointerMode(PointerMode m) { m_mode = m; }

    // --- backend side ------------------------------------------------------------------------
    /// Starts a new frame: clears this-frame flags, keeps held state and the pointer.
    void beginFrame();
    void setPointer(Vec2 pixels);
    void setPointerMoveTime(double eventTime) { m_moveTime = eventTime; }
    void setPointerResting(bool resting) { m_pointerResting = resting; }
    /// `eventTime`: the device's own time of the press or release, seconds (negative: unknown). The
    /// press is where the pointer is when it is called (set the pointer first).
    void pressPrimary(double eventTime = -1.0);
    void releasePrimary(double eventTime = -1.0);
    void keyDown(std::string_view key);
    void keyUp(std::string_view key);
    void setTouches(std::vector<Touch> touches) { m_touches = std::move(touches); }
    /// Takes this frame's input away from everything that reads after the caller: no press, release,
    /// held button, touch, key going down or pointer movement is seen (the pointer's position stays;
    /// a press taken this way never reports its release).
    void consume();

private:
    Vec2 m_pointer;
    Vec2 m_frameStartPointer;
    Vec2 m_pressPosition;
    bool m_primaryDown = false, m_primaryHeld = false, m_primaryUp = false;
    double m_pressTime = -1.0, m_releaseTime = -1.0, m_moveTime = -1.0;
    bool m_pointerResting = false;
    std::vector<std::string> m_keysDown, m_keysHeld;
    std::vector<Touch> m_touches;
    PointerMode m_mode = PointerMode::Mouse;
};

}  // namespace engine
