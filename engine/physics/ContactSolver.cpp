#include "engine/physics/ContactSolver.h"

#include <cstring>

namespace engine {

namespace {
// Bullet leaves a manifold's two companion ids unused (0 when it is made). A manifold held open for
// a bounce keeps the bounce in the first (as float bits: 0 is not held) and its own breaking
// distance in the second.
static_assert(sizeof(btScalar) == sizeof(int));
btScalar floatIn(const int& field) {
    btScalar v;
    std::memcpy(&v, &field, sizeof v);
    return v;
}
void storeFloat(int& field, btScalar v) { std::memcpy(&field, &v, sizeof v); }
btScalar ownThreshold(const btPersistentManifold& manifold) { return floatIn(manifold.m_companionIdB); }
btScalar heldBounce(const btPersistentManifold& manifold) {
    return manifold.m_companionIdA ? floatIn(manifold.m_companionIdA) : 0;
}
}  // namespace

void ContactSolver::convertContacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) {
    btSequentialImpulseConstraintSolver::convertContacts(manifolds, count, info);
    const btScalar h = info.m_timeStep;
    // A bounce owed rides on its point, but a glancing hit slides the contact along both surfaces
    // further in a step than the manifold keeps a point for: the point is dropped and a new one made,
    // and the bounce went with the old one (a ball on a pin at a 70 degree cut sent it 9 % slow,
    // bench_hook --lone). A held bounce that no point carries goes to the nearest point now.
    for (int m = 0; m < count; ++m) {
        btPersistentManifold* manifold = manifolds[m];
        const btScalar held = heldBounce(*manifold);
        if (held <= 0 || manifold->getNumContacts() == 0) continue;
        int nearest = 0;
        bool carried = false;
        for (int k = 0; k < manifold->getNumContacts(); ++k) {
            const btManifoldPoint& p = manifold->getContactPoint(k);
            carried = carried || p.m_prevRHS > 0;
            if (p.getDistance() < manifold->getContactPoint(nearest).getDistance()) nearest = k;
        }
        if (!carried) manifold->getContactPoint(nearest).m_prevRHS = held;
    }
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
        // step in m_prevRHS, which the manifold keeps and this solver otherwise leaves unused: as the
        // closing speed that step took away before the touch.
        const btScalar owed = cp.m_prevRHS;
        cp.m_prevRHS = 0;
        btScalar target;  // the normal speed the row aims for
        if (owed > 0) {
            // The closing speed at the touch is what is left of it along the normal now, plus what
            // the step before took. Along the normal at the touch: a glancing hit turns the normal
            // between the two steps, and the closing speed measured before the touch along the old
            // one would give the bounce a few per cent too much.
            target = cp.m_combinedRestitution * (owed - vn);
        } else if (gap > 0 && -vn * h > gap) {
            // Meets within the step, at tc: end it where the bounce leaves the bodies by then.
            const btScalar approach = -vn;
            const btScalar bounce =
                approach >= info.m_restitutionVelocityThreshold ? cp.m_combinedRestitution * approach : 0;
            const btScalar tc = gap / approach;
            target = (bounce * (h - tc) - gap) / h;
            if (bounce > 0 && bounce > target) cp.m_prevRHS = target - vn;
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
    // is held open until the next step has paid it, then given its own distance back. The bounce
    // parts the surfaces by less than the closing speed taken away times the step before it is paid.
    for (int m = 0; m < count; ++m) {
        btPersistentManifold* manifold = manifolds[m];
        btScalar owed = 0;
        for (int k = 0; k < manifold->getNumContacts(); ++k) owed = btMax(owed, manifold->getContactPoint(k).m_prevRHS);
        if (owed > 0) {
            if (!manifold->m_companionIdA)
                storeFloat(manifold->m_companionIdB, manifold->getContactBreakingThreshold());
            storeFloat(manifold->m_companionIdA, owed);
            manifold->setContactBreakingThreshold(btMax(2 * owed * h, ownThreshold(*manifold)));
        } else if (manifold->m_companionIdA) {
            manifold->setContactBreakingThreshold(ownThreshold(*manifold));
            manifold->m_companionIdA = 0;
        }
    }
}

}  // namespace engine
