#pragma once
// Private to engine/physics/*.cpp: the Bullet side of the physics.

#include <btBulletDynamicsCommon.h>

namespace engine {

/// Bullet's sequential-impulse solver with each collision met where the surfaces touch.
///
/// Bullet's own rule gives a contact found before the surfaces meet (a gap, closing this step) the
/// full bounce at once, so the bodies part from where they were, a gap early; one found only after
/// they overlapped is eased back to touching over several steps and bounces from inside the
/// overlap, late. Either way the step decides where the collision happens, and the pin action
/// follows the step length. Here a contact closing within the step ends it where the bounce would
/// have taken its bodies since the moment of touching, and the rest of the bounce's speed is paid
/// in the next step's solve, with friction and every other contact (its manifold is held open for
/// it); an overlapping one is parted at once by the overlap and the way the bounce has come since.
class ContactSolver : public btSequentialImpulseConstraintSolver {
protected:
    void convertContacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) override;
};

}  // namespace engine
