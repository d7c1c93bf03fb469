#include "engine/physics/MultiSphereBoxAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btMultiSphereShape.h>

#include <new>

namespace engine {

MultiSphereBoxAlgorithm::MultiSphereBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1, bool swapped)
    : btActivatingCollisionAlgorithm(ci, body0, body1), m_swapped(swapped) {
    const btCollisionObjectWrapper* spheres = swapped ? body1 : body0;
    const btCollisionObjectWrapper* box = swapped ? body0 : body1;
    if (m_dispatcher->needsCollision(spheres->getCollisionObject(), box->getCollisionObject())) {
        m_manifold = m_dispatcher->getNewManifold(spheres->getCollisionObject(), box->getCollisionObject());
        m_ownManifold = true;
    }
}

MultiSphereBoxAlgorithm::~MultiSphereBoxAlgorithm() {
    if (m_ownManifold && m_manifold) m_dispatcher->releaseManifold(m_manifold);
}

void MultiSphereBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                               btManifoldResult* result) {
    if (!m_manifold) return;
    const btCollisionObjectWrapper* spheresWrap = m_swapped ? body1 : body0;
    const btCollisionObjectWrapper* boxWrap = m_swapped ? body0 : body1;
    const auto* shape = static_cast<const btMultiSphereShape*>(spheresWrap->getCollisionShape());
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    const btTransform& toWorld = spheresWrap->getWorldTransform();
    const btTransform& boxPose = boxWrap->getWorldTransform();
    // The box is its inner box grown by its margin, rounded at the edges.
    const btVector3 half = box->getHalfExtentsWithoutMargin();
    const btScalar boxMargin = box->getMargin();
    const btScalar reach = m_manifold->getContactBreakingThreshold();
    result->setPersistentManifold(m_manifold);
    // Both poses into the box's frame once.
    const btTransform local = boxPose.inverseTimes(toWorld);
    for (int i = 0; i < shape->getSphereCount(); ++i) {
        const btVector3 c = local * shape->getSpherePosition(i);
        const btScalar r = shape->getSphereRadius(i) + boxMargin;
        const btVector3 nearest(btClamped(c.x(), -half.x(), half.x()), btClamped(c.y(), -half.y(), half.y()),
                                btClamped(c.z(), -half.z(), half.z()));
        btVector3 normal = c - nearest;
        const btScalar d2 = normal.length2();
        if (d2 > (r + reach) * (r + reach)) continue;
        btScalar distance;
        btVector3 onBox;
        if (d2 > SIMD_EPSILON * SIMD_EPSILON) {
            distance = btSqrt(d2);
            normal /= distance;
            onBox = nearest;
        } else {
            // The centre is inside the inner box: out through the nearest face.
            const btVector3 out(half.x() - btFabs(c.x()), half.y() - btFabs(c.y()), half.z() - btFabs(c.z()));
            const int axis = out.minAxis();
            normal.setZero();
            normal[axis] = c[axis] < 0 ? btScalar(-1) : btScalar(1);
            distance = -out[axis];
            onBox = c;
            onBox[axis] = normal[axis] * half[axis];
        }
        const btVector3 pointOnBox = boxPose * (onBox + normal * boxMargin);
        result->addContactPoint(boxPose.getBasis() * normal, pointOnBox, distance - r);
    }
    if (m_ownManifold && m_manifold->getNumContacts()) result->refreshContactPoints();
}

btCollisionAlgorithm* MultiSphereBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(MultiSphereBoxAlgorithm));
    return new (memory) MultiSphereBoxAlgorithm(ci, body0, body1, m_swapped);
}

}  // namespace engine
