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
///
/// Its passes over the contacts are Bullet's own, operation for operation, with the row updates
/// inlined (Bullet calls each through a pointer: a fifth of the solver's time); a world with joints
/// is left to Bullet's passes.
class ContactSolver : public btSequentialImpulseConstraintSolver {
protected:
    void convertContacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) override;
    btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                  btPersistentManifold** manifolds, int numManifolds, btTypedConstraint** constraints,
                                  int numConstraints, const btContactSolverInfo& info,
                                  btIDebugDraw* debugDrawer) override;
    void solveGroupCacheFriendlySplitImpulseIterations(btCollisionObject** bodies, int numBodies,
                                                       btPersistentManifold** manifolds, int numManifolds,
                                                       btTypedConstraint** constraints, int numConstraints,
                                                       const btContactSolverInfo& info,
                                                       btIDebugDraw* debugDrawer) override;

private:
    bool ownPasses(int numConstraints);
    int randomBelow(int n);
};

}  // namespace engine
