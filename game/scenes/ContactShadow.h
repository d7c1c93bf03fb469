#pragma once
// A soft dark blob on the lane under a ball or a pin, for the quality levels without real shadows
// (0 and 1): it ties the object to the boards it rolls or stands on. The blob is an object of its
// own at the scene's root (it must not roll with the ball), kept under the caster every frame, shown
// while the caster is active, fading as the caster rises, and gone off the lane (pit, room).

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace Alleycraft {

class ContactShadow : public engine::Component {
public:
    /// Radius of the blob on the ground while the caster rests there, metres.
    float radius = 0.12f;
    /// The caster's centre in its own space: the blob lies under it.
    engine::Vec3 center;
    /// Height of the centre above the ground while resting, and the rise above that over which the
    /// blob fades away, metres.
    float restHeight = 0.0f;
    float fadeHeight = 0.4f;
    /// Darkness of the blob's middle, 0..1.
    float opacity = 0.6f;

    /// The height of the lane's surface (approach, lane, deck, gutter channels) under (x, z), world
    /// units; false off the lane (beyond the deck's end, outside the gutters, behind the approach).
    static bool groundHeight(float x, float z, float& y);

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void lateUpdate() override;

    /// The blob's object (null before the caster's first frame).
    engine::GameObject* blob() const { return m_blob; }

private:
    engine::GameObject* m_blob = nullptr;
};

}  // namespace Alleycraft
