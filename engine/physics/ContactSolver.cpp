#include "engine/physics/ContactSolver.h"

#include <cstdint>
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

// Bullet's row updates (its scalar reference ones, which the solver uses on this platform), written
// out again so that the passes can inline them: the same operations in the same order, so the same
// impulses to the bit. (Done side by side in SSE they took fewer instructions but no less time: a
// row waits on the one before it.)
// btSolverBody::internalApplyImpulse (and its push twin) into `linear` and `angular`.
inline void applyImpulse(const btSolverBody& body, btVector3& linear, btVector3& angular, const btVector3& normal,
                         const btVector3& angularComponent, btScalar impulse) {
    if (!body.m_originalBody) return;
    linear += normal * body.m_invMass * impulse * body.m_linearFactor;
    angular += angularComponent * (impulse * body.m_angularFactor);
}

// One row: against the bodies' velocity changes (Row::Velocity, Bullet's generic and lower-limit
// rows) or their split-impulse push (Row::Push). Returns the row's residual as Bullet works it out
// (in double).
enum class Row { Velocity, Push };
template <Row row, bool upperLimit>
inline btScalar resolveRow(btSolverBody& a, btSolverBody& b, btSolverConstraint& c) {
    constexpr bool push = row == Row::Push;
    btScalar& applied = push ? c.m_appliedPushImpulse : c.m_appliedImpulse;
    btVector3& linearA = push ? a.m_pushVelocity : a.m_deltaLinearVelocity;
    btVector3& angularA = push ? a.m_turnVelocity : a.m_deltaAngularVelocity;
    btVector3& linearB = push ? b.m_pushVelocity : b.m_deltaLinearVelocity;
    btVector3& angularB = push ? b.m_turnVelocity : b.m_deltaAngularVelocity;
    btScalar deltaImpulse = 0.f;
    if (!push || c.m_rhsPenetration) {
        deltaImpulse = (push ? c.m_rhsPenetration : c.m_rhs) - applied * c.m_cfm;
        const btScalar deltaVel1Dotn = c.m_contactNormal1.dot(linearA) + c.m_relpos1CrossNormal.dot(angularA);
        const btScalar deltaVel2Dotn = c.m_contactNormal2.dot(linearB) + c.m_relpos2CrossNormal.dot(angularB);
        deltaImpulse -= deltaVel1Dotn * c.m_jacDiagABInv;
        deltaImpulse -= deltaVel2Dotn * c.m_jacDiagABInv;
        const btScalar sum = applied + deltaImpulse;
        if (sum < c.m_lowerLimit) {
            deltaImpulse = c.m_lowerLimit - applied;
            applied = c.m_lowerLimit;
        } else if (upperLimit && sum > c.m_upperLimit) {
            deltaImpulse = c.m_upperLimit - applied;
            applied = c.m_upperLimit;
        } else {
            applied = sum;
        }
        applyImpulse(a, linearA, angularA, c.m_contactNormal1, c.m_angularComponentA, deltaImpulse);
        applyImpulse(b, linearB, angularB, c.m_contactNormal2, c.m_angularComponentB, deltaImpulse);
    }
    return static_cast<btScalar>(deltaImpulse * (1. / c.m_jacDiagABInv));
}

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

bool ContactSolver::ownPasses(int numConstraints) {
    return numConstraints == 0 && m_tmpSolverNonContactConstraintPool.size() == 0 &&
           m_resolveSingleConstraintRowGeneric == getScalarConstraintRowSolverGeneric() &&
           m_resolveSingleConstraintRowLowerLimit == getScalarConstraintRowSolverLowerLimit();
}

int ContactSolver::randomBelow(int n) {
    // Bullet's btRandInt2: the seed never leaves 32 bits, so the remainder is taken in 32 bits.
    const auto un = static_cast<std::uint32_t>(n);
    m_btSeed2 = (1664525L * m_btSeed2 + 1013904223L) & 0xffffffff;
    auto r = static_cast<std::uint32_t>(m_btSeed2);
    if (un <= 0x00010000u) {
        r ^= (r >> 16);
        if (un <= 0x00000100u) {
            r ^= (r >> 8);
            if (un <= 0x00000010u) {
                r ^= (r >> 4);
                if (un <= 0x00000004u) {
                    r ^= (r >> 2);
                    if (un <= 0x00000002u) r ^= (r >> 1);
                }
            }
        }
    }
    return static_cast<int>(r % un);
}

btScalar ContactSolver::solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                             btPersistentManifold** manifolds, int numManifolds,
                                             btTypedConstraint** constraints, int numConstraints,
                                             const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
    if (!ownPasses(numConstraints))
        return btSequentialImpulseConstraintSolver::solveSingleIteration(
            iteration, bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
    btScalar residual2 = 0.f;
    if (iteration >= info.m_numIterations) return residual2;
    const int numContacts = m_tmpSolverContactConstraintPool.size();
    const int numFriction = m_tmpSolverContactFrictionConstraintPool.size();
    if (info.m_solverMode & SOLVER_RANDMIZE_ORDER) {
        auto shuffle = [this](btAlignedObjectArray<int>& order, int n) {
            for (int j = 0; j < n; ++j) {
                const int tmp = order[j];
                const int swapi = randomBelow(j + 1);
                order[j] = order[swapi];
                order[swapi] = tmp;
            }
        };
        shuffle(m_orderTmpConstraintPool, numContacts);
        shuffle(m_orderFrictionConstraintPool, numFriction);
    }
    btSolverBody* solverBodies = &m_tmpSolverBodyPool[0];
    btSolverConstraint* contacts = numContacts ? &m_tmpSolverContactConstraintPool[0] : nullptr;
    const int* contactOrder = numContacts ? &m_orderTmpConstraintPool[0] : nullptr;
    if (info.m_solverMode & SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS) {
        const int multiplier = (info.m_solverMode & SOLVER_USE_2_FRICTION_DIRECTIONS) ? 2 : 1;
        for (int c = 0; c < numContacts; ++c) {
            btSolverConstraint& row = contacts[contactOrder[c]];
            const btScalar r = resolveRow<Row::Velocity, false>(solverBodies[row.m_solverBodyIdA],
                                                                solverBodies[row.m_solverBodyIdB], row);
            residual2 = btMax(residual2, r * r);
            const btScalar totalImpulse = row.m_appliedImpulse;
            for (int k = 0; k < multiplier; ++k) {
                btSolverConstraint& f =
                    m_tmpSolverContactFrictionConstraintPool[m_orderFrictionConstraintPool[c * multiplier + k]];
                if (totalImpulse > btScalar(0)) {
                    f.m_lowerLimit = -(f.m_friction * totalImpulse);
                    f.m_upperLimit = f.m_friction * totalImpulse;
                    const btScalar fr = resolveRow<Row::Velocity, true>(solverBodies[f.m_solverBodyIdA],
                                                                        solverBodies[f.m_solverBodyIdB], f);
                    residual2 = btMax(residual2, fr * fr);
                }
            }
        }
    } else {
        for (int j = 0; j < numContacts; ++j) {
            btSolverConstraint& row = contacts[contactOrder[j]];
            const btScalar r = resolveRow<Row::Velocity, false>(solverBodies[row.m_solverBodyIdA],
                                                                solverBodies[row.m_solverBodyIdB], row);
            residual2 = btMax(residual2, r * r);
        }
        for (int j = 0; j < numFriction; ++j) {
            btSolverConstraint& f = m_tmpSolverContactFrictionConstraintPool[m_orderFrictionConstraintPool[j]];
            const btScalar totalImpulse = contacts[f.m_frictionIndex].m_appliedImpulse;
            if (totalImpulse > btScalar(0)) {
                f.m_lowerLimit = -(f.m_friction * totalImpulse);
                f.m_upperLimit = f.m_friction * totalImpulse;
                const btScalar r = resolveRow<Row::Velocity, true>(solverBodies[f.m_solverBodyIdA],
                                                                   solverBodies[f.m_solverBodyIdB], f);
                residual2 = btMax(residual2, r * r);
            }
        }
    }
    const int numRolling = m_tmpSolverContactRollingFrictionConstraintPool.size();
    for (int j = 0; j < numRolling; ++j) {
        btSolverConstraint& f = m_tmpSolverContactRollingFrictionConstraintPool[j];
        const btScalar totalImpulse = contacts[f.m_frictionIndex].m_appliedImpulse;
        if (totalImpulse > btScalar(0)) {
            btScalar magnitude = f.m_friction * totalImpulse;
            if (magnitude > f.m_friction) magnitude = f.m_friction;
            f.m_lowerLimit = -magnitude;
            f.m_upperLimit = magnitude;
            const btScalar r =
                resolveRow<Row::Velocity, true>(solverBodies[f.m_solverBodyIdA], solverBodies[f.m_solverBodyIdB], f);
            residual2 = btMax(residual2, r * r);
        }
    }
    return residual2;
}

void ContactSolver::solveGroupCacheFriendlySplitImpulseIterations(btCollisionObject** bodies, int numBodies,
                                                                  btPersistentManifold** manifolds, int numManifolds,
                                                                  btTypedConstraint** constraints, int numConstraints,
                                                                  const btContactSolverInfo& info,
                                                                  btIDebugDraw* debugDrawer) {
    if (!ownPasses(numConstraints)) {
        btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySplitImpulseIterations(
            bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
        return;
    }
    if (!info.m_splitImpulse) return;
    const int numContacts = m_tmpSolverContactConstraintPool.size();
    if (numContacts == 0) return;
    btSolverBody* solverBodies = &m_tmpSolverBodyPool[0];
    btSolverConstraint* contacts = &m_tmpSolverContactConstraintPool[0];
    const int* order = &m_orderTmpConstraintPool[0];
    for (int iteration = 0; iteration < info.m_numIterations; ++iteration) {
        btScalar residual2 = 0.f;
        for (int j = 0; j < numContacts; ++j) {
            btSolverConstraint& row = contacts[order[j]];
            const btScalar r =
                resolveRow<Row::Push, false>(solverBodies[row.m_solverBodyIdA], solverBodies[row.m_solverBodyIdB], row);
            residual2 = btMax(residual2, r * r);
        }
        if (residual2 <= info.m_leastSquaresResidualThreshold || iteration >= info.m_numIterations - 1) break;
    }
}

}  // namespace engine
