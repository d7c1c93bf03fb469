#pragma once
// One pin of the rack. It watches its own pose once per rendered frame and reports itself down
// (pinDown, once) when it has tilted one way past pinWobbleRotZ in more than pinWobbleFrames frames,
// or when its origin has moved more than deltaChange from its spot. The pin object's origin sits at
// the pin's crown, so a pin lying on the deck is always more than 0.3 m from where it stood, whichever
// way it fell, while one that rocks and rights itself stays within a few centimetres.
// Between balls it obeys the hub: held still while the setter works, cleared away when down, set
// back on its spot for a new rack.

#include <limits>

#include "game/core/HubComponent.h"

namespace engine {
class RigidBody;
}

namespace Alleycraft {

class Pin : public HubComponent {
public:
    Pin();

    /// Displacement of the origin from its spot, world units, beyond which the pin is down.
    float deltaChange = 0.25f;
    /// A tilted frame reports the pin once more than this many tilted frames were counted.
    int pinWobbleFrames = 3;
    /// Threshold on the z component of the world rotation quaternion (signed).
    float pinWobbleRotZ = 0.26f;
    /// Tilt from upright, degrees, past which the pin no longer rights itself (its centre of mass is
    /// beyond the base's rim). Between this and lyingDegrees the pin is kept from sleeping, for at most
    /// leanAwakeSeconds of game time per rack (a pin propped against another may stay so): the
    /// physics' sleep rule would otherwise freeze one slowly tipping over its rim.
    float balanceDegrees = 10.0f;
    float lyingDegrees = 45.0f;
    float leanAwakeSeconds = 1.0f;
    /// The pit lies beyond pitStartZ (world z, m: the deck's end) and below pitTopY (world y, m: the
    /// deck's surface). A fallen pin at rest there (slower than the physics' sleep speeds), its centre
    /// of mass below the surface and either every point of it beyond the deck's end or every point
    /// below the surface, can touch nothing on the deck: it is taken out of the simulation, body and
    /// colliders, and stays drawn where it lies until it is set again. A resting pile there would
    /// otherwise be woken, and stepped whole, by every pin or ball that lands on it. Infinity: no pit.
    float pitStartZ = std::numeric_limits<float>::infinity();
    float pitTopY = 0.0f;
    /// The pin's size for that, m: crown to base; its belly's radius (every point lies within it of
    /// the axis); the farthest any point lies from the centre of mass.
    float length = 0.381f;
    float bellyRadius = 0.0606f;
    float reach = 0.233f;

    void onCreate() override;
    void update() override;

    /// The fall test, once per rendered frame.
    void updatePin();
    /// Hub (setPins): with `pinsUp`, a standing pin is held; fallen pins are left simulated.
    void onClearPins(bool pinsUp);
    /// Holds the pin where it is: kinematic, out of the simulation.
    void liftPins();
    /// With `pinsUp`, holds the pin whether it is down or not.
    void handlePins(bool pinsUp);
    void liftPinsRPC(bool pinsUp);
    /// Upright again and held, at its spot's x and z but its current height.
    void lowerPins();
    /// Live again and back on its spot (the rotation is left as it is).
    void finishedLowering();
    /// Hub (removePins): a fallen pin goes far down the lane (z 5000), where nothing can reach it, and
    /// stays there without its body until it is set again; a standing one goes back to its spot.
    void onRemovePin();
    /// Hub (resetPins): back on its spot, upright, at rest, live and not down.
    void onResetPin();

    bool isDown() const { return m_isDown; }
    /// Taken out in the pit (see pitStartZ), until the next rack.
    bool isOutInPit() const { return m_outInPit; }
    int wobbleCounter() const { return m_pinWobbleCounter; }
    engine::Vec3 spot() const { return m_initalPos; }

private:
    void putBackLive();
    void keepLeanerAwake();
    void takeOutInPit();
    bool liesWhollyInPit() const;
    void setColliders(bool enabled);

    engine::Vec3 m_initalPos;
    engine::Quat m_initalRot;
    engine::RigidBody* m_rigidBody = nullptr;
    bool m_isDown = false;
    bool m_outInPit = false;
    int m_pinWobbleCounter = 0;
    float m_leanAwake = 0.0f;  // game seconds kept awake while leaning, this rack
};

}  // namespace Alleycraft
