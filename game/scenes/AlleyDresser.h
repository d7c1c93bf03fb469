#pragma once
// Gives the alley's moving parts their looks as they appear: every pin, every player's ball and its
// aiming marker, the pin setter's table and sweep bar get their meshes once; the main camera gets
// bloom and the quality switch. Racks and players are made from templates after the scene is
// built, and a ball waits inactive until its player's turn, so this looks again whenever the
// engine's objects have changed.

#include "engine/core/Component.h"
#include "game/scenes/LaneMeshes.h"

namespace engine {
class GameObject;
}

namespace Alleycraft {

class AlleyDresser : public engine::Component {
public:
    /// The lane the parts belong to.
    LaneLayout lane;

    void onStart() override;
    void lateUpdate() override;

    /// Dresses every part that has no mesh yet; returns how many it dressed.
    int dressNewObjects();
    /// 0-based player whose ball this is: the BasePlayer on the ball's object or above it (0 when
    /// there is none).
    static int playerIndexOf(const engine::GameObject& ball);

private:
    void equipCamera();

    bool m_looked = false;
    unsigned long long m_seenVersion = 0;  // the engine's objects version at the last look
};

}  // namespace Alleycraft
