#pragma once
// The game's on-screen button. Each frame it turns a press that lands inside its screen rectangle
// into the hub's onButtonPress, carrying the name of its object as the button identifier.
//
// Placement: the object's position x, y is the button's centre and its local scale x, y its size, all
// in fractions of the screen (0 left/bottom, 1 right/top). On a canvas the fractions are of its
// reference layout, set where `anchor` says inside the canvas: a canvas wider or taller than that
// layout (a wide phone) keeps the button's size and its distance from the edges it is anchored to. The zone is
// recomputed every frame before input is read, so moving the object or resizing the screen moves it at once. Under
// touch input a zone smaller than a fingertip (MIN_FINGER_CSS on each side) grows about its centre, kept inside the
// safe area; layouts meant for touch leave room between their buttons for that.
//
// A press runs two feedback phases on real time (COLORUP, then COLORDOWN, 0.125 s each): an ordinary
// button fires at the end of COLORUP, an instant one at the press, a repeat one on every frame it is
// held (no phases). Real time keeps running while the game is paused, so the buttons do too.
//
// A button on a canvas under another canvas's veil over the whole screen (the pause panel's, the
// "your turn" card's) takes no presses while that veil shows.
//
// Look: when the object carries a RectTransform it is laid over the zone each frame (the button is
// drawn exactly where it accepts presses), and an Image on it is tinted by the phase with the colour
// fields: 0.5 grey leaves the Image's own colour, darker tints darken it, lighter ones lighten it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine {
class Engine;
class GameObject;
class Texture;
}  // namespace engine

namespace Alleycraft {

class TouchButton2 : public engine::Component {
public:
    /// Under touch input no side of a zone is smaller than this many CSS pixels (a fingertip).
    static constexpr float MIN_FINGER_CSS = 48.0f;
    /// The feedback phase. The idle state cannot be called NULL in C++ (a standard macro).
    enum class ButtonState : int { NULL_STATE = 0, COLORUP = 1, COLORDOWN = 2 };

    /// Fire on every frame the press is held; no feedback cycle.
    bool repeatButton = false;
    /// Tints: disabled, idle, end of the cycle, pressed (RGBA; 0.5 grey leaves the Image's colour).
    engine::Color colorDisabled{0.25f, 0.25f, 0.25f, 0.5f};
    engine::Color colorEnabled{0.5f, 0.5f, 0.5f, 0.5f};
    engine::Color endColor{0.5f, 0.5f, 0.5f, 0.5f};
    engine::Color activeColor{1.0f, 1.0f, 1.0f, 0.5f};
    /// Whether disable() has any effect.
    bool canDisable = true;
    /// Current feedback phase.
    ButtonState m_state = ButtonState::NULL_STATE;
    /// Fire at the moment of the press instead of at the end of COLORUP.
    bool onInstantFire = false;
    /// Which edges of its canvas the button follows where the canvas is larger than its reference
    /// layout: 0 the left or bottom one, 1 the right or top one, 0.5 neither (it stays in the middle).
    engine::Vec2 anchor{0.5f, 0.5f};
    /// The fractions are of the canvas's whole rect rather than of its reference layout (a card that
    /// is tapped anywhere on it).
    bool spanCanvas = false;

    /// Places `object` as a button: centre and size in fractions of the screen.
    static void place(engine::GameObject& object, engine::Vec2 centre, engine::Vec2 size);
    /// The button called `name` that is on screen now (object active, button enabled and not
    /// disabled, the centre of its zone on the screen), or null.
    static TouchButton2* findOnScreen(engine::Engine& engine, std::string_view name);
    /// Every button a finger or the pointer could press now, in creation order: object active,
    /// button enabled and not disabled, the centre of its zone on the screen, under no veil.
    static std::vector<TouchButton2*> allOnScreen(engine::Engine& engine);
    /// Those buttons' zones, one "<name> x y width height" a line, in CSS pixels from the screen's
    /// top-left corner (what a web page's test reads), and first a line "safe x y width height".
    static std::string describeOnScreen(engine::Engine& engine);
    /// The centre of the zone, screen pixels.
    engine::Vec2 zoneCentre() const {
        return {m_touchZone.x + m_touchZone.width * 0.5f, m_touchZone.y + m_touchZone.height * 0.5f};
    }

    void onCreate() override;
    void onEnable() override;
    void update() override;

    /// Whether a veil over the whole screen on a canvas drawn above this button's hides it (a panel
    /// over the match): the button then takes no presses, so a tap on that panel reaches nothing below.
    bool underAVeil() const;
    /// Calls enable() when true, disable() when false.
    void setEnabled(bool enabled);
    /// Clears the disabled flag.
    virtual void enable();
    /// With canDisable: sets the disabled flag and returns to idle, dropping a pending event.
    virtual void disable();
    bool isDisabled() const { return m_disabled; }
    /// Accepts a texture and changes nothing.
    void setTexture(const engine::Texture* tex);
    /// Recomputes the zone from the object's placement and the screen size.
    void resize();
    /// The accepting area, screen pixels from the bottom-left corner.
    engine::Rect getTouchZone() const { return m_touchZone; }
    /// The per-frame work: phase step on real time, then input.
    void handleUpdate();
    /// Advance the COLORUP / COLORDOWN phase by `rdt` real seconds.
    void colorUp(float rdt);
    void colorDown(float rdt);
    /// Scans this frame's touches.
    void updateIphone();
    /// Tests `pos` (pixels from the bottom-left) against the zone; inside presses the button.
    virtual void checkPress(engine::Vec2 pos);
    /// Starts the cycle, or fires.
    void handlePress();
    /// Raises the hub's buttonPress with the object's name.
    virtual void onPress();
    /// Overridable hook; does nothing.
    virtual void onPressCBF(const std::string& buttonID);
    /// Overridable hook; nothing consults it.
    virtual bool canClick();

protected:
    /// Accepting area, screen pixels, origin bottom-left.
    engine::Rect m_touchZone{0.0f, 0.0f, 0.0f, 0.0f};
    /// While set, the button neither advances its cycle nor looks at input.
    bool m_disabled = false;

private:
    engine::Rect layoutPixels() const;
    engine::Rect fitFinger(engine::Rect zone) const;
    void layOverZone();
    void applyTint();

    float m_colorTime = 0.0f;          // seconds left in the current phase
    float m_colorChangeTime = 0.125f;  // length of each phase, seconds
    double m_lastTime = 0.0;           // real time of the previous update, seconds since start-up
    bool m_hasZone = false;            // the placement has an extent on both axes right now
    bool m_haveBaseColor = false;
    engine::Color m_baseColor;  // the Image's own colour, tinted by the phase
};

}  // namespace Alleycraft
