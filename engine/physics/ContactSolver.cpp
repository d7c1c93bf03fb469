#include "engine/physics/ContactSolver.h"

#include <cstring>

namespace engine {

namespace {
btScalar ownThreshold(const btPersistentManifold& manifold) {
    btScalar own;
    std::memcpy(&own, &manifold.m_companionIdB, sizeof own);
    return own;
}
}  // namespace

void ContactSolver::convertContacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) {
    btSequentialImpulseConstraintSolver::convertContacts(manifolds, count, info);
    const btScalar h = info.m_timeStep;
    // Only the normal rows' targets (and an overlap's position correction) change; Bullet's friction
    // rows and warm start stay as they are.
    for (int i = 0; i < m_tmpSolverContactConstraintPool.size(); ++i) {
        btSolverConstraint& c = m_tmpSolverContactConstraintPool[i];
        auto& cp = *static_cast<btManifoldPoint*>(c.m_originalContactPoint);
        const btSolverBody& a = m_tmpSolverBodyPool[c.m_solverBodyIdA];
        const btSolverBody& b = m_tmpSolverBodyPool[c.m_solverBodyIdB];
        // The normal speed as Bullet's own setup measures it: before the warm start, with this
        // step's gravity. Negative while closing.
        const btVector3 zero(0, 0, 0);
        const btScalar vn =
            c.m_contactNormal1.dot(a.m_linearVelocity + (a.m_originalBody ? a.m_externalForceImpulse : zero)) +
            c.m_relpos1CrossNormal.dot(a.m_angularVelocity + (a.m_originalBody ? a.m_externalTorqueImpulse : zero)) +
            c.m_contactNormal2.dot(b.m_linearVelocity + (b.m_originalBody ? b.m_externalForceImpulse : zero)) +
            c.m_relpos2CrossNormal.dot(b.m_angularVelocity + (b.m_originalBody ? b.m_externalTorqueImpulse : zero));
        const btScalar gap = cp.getDistance() + info.m_linearSlop;
        // A bounce owed from the step in which the surfaces met rides on the point to the next
        // step in m_prevRHS, which the manifold keeps and this solver otherwise leaves unused.
        const btScalar owed = cp.m_prevRHS;
        cp.m_prevRHS = 0;
        btScalar target;  // the normal speed the row aims for
        if (owed > 0) {
            target = owed;
        } else if (gap > 0 && -vn * h > gap) {
            // Meets within the step, at tc: end it where the bounce leaves the bodies by then.
            const btScalar approach = -vn;
            const btScalar bounce =
                approach >= info.m_restitutionVelocityThreshold ? cp.m_combinedRestitution * approach : 0;
            const btScalar tc = gap / approach;
            target = (bounce * (h - tc) - gap) / h;
            if (bounce > target) cp.m_prevRHS = bounce;
        } else if (gap > 0) {
            target = -gap / h;  // may close the gap, no more
        } else {
            // Met during the last step and found overlapping: the bounce began at the touch, so the
            // position correction takes out the whole overlap at once (a resting contact is eased
            // apart over several steps instead) and parts them by the way the bounce has come since.
            // A soft surface keeps its own spring.
            const bool bounces = -vn >= info.m_restitutionVelocityThreshold;
            target = bounces ? cp.m_combinedRestitution * -vn : 0;
            if (bounces && info.m_splitImpulse && !(cp.m_contactPointFlags & BT_CONTACT_FLAG_CONTACT_STIFFNESS_DAMPING))
                c.m_rhsPenetration = (1 + cp.m_combinedRestitution) * -gap / h * c.m_jacDiagABInv;
        }
        c.m_rhs = (target - vn) * c.m_jacDiagABInv;
    }
    // A manifold drops points farther apart than its breaking distance (a few mm): one owed a bounce
    // is held open until the next step has paid it, then given its own distance back. Bullet leaves
    // a manifold's two companion ids unused (0 when it is made): a held one keeps its own distance
    // there.
    for (int m = 0; m < count; ++m) {
        btPersistentManifold* manifold = manifolds[m];
        btScalar needed = 0;
        for (int k = 0; k < manifold->getNumContacts(); ++k) {
            const btScalar owed = manifold->getContactPoint(k).m_prevRHS;
            if (owed > 0) needed = btMax(needed, 2 * owed * h);
        }
        if (needed > 0) {
            if (!manifold->m_companionIdA) {
                const btScalar own = manifold->getContactBreakingThreshold();
                static_assert(sizeof own == sizeof manifold->m_companionIdB);
                std::memcpy(&manifold->m_companionIdB, &own, sizeof own);
                manifold->m_companionIdA = 1;
            }
            manifold->setContactBreakingThreshold(btMax(needed, ownThreshold(*manifold)));
        } else if (manifold->m_companionIdA) {
            manifold->setContactBreakingThreshold(ownThreshold(*manifold));
            manifold->m_companionIdA = 0;
        }
    }
}

}  // namespace engine
