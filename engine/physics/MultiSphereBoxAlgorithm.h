#pragma once
// Private to engine/physics/*.cpp: the Bullet side of the physics.

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <btBulletDynamicsCommon.h>

namespace engine {

/// Contacts between the hull of a few spheres (btMultiSphereShape) and a box, sphere by sphere.
///
/// A pin is such hulls, and nearly all its contacts are with the lane's boxes: the deck, gutters,
/// kickbacks and pit. Bullet's general convex test walks towards the closest points over the hull's
/// support function many times a step; each sphere against a box is a clamp and a length, and the
/// hull's surface between two neighbouring spheres lies within a fraction of a millimetre of theirs
/// wherever it can reach a box's flat face.
class MultiSphereBoxAlgorithm : public btActivatingCollisionAlgorithm {
public:
    MultiSphereBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                            const btCollisionObjectWrapper* body1, bool swapped);
    ~MultiSphereBoxAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;  // continuous collision goes through the world's own sweep
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (m_manifold && m_ownManifold) manifolds.push_back(m_manifold);
    }

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    btPersistentManifold* m_manifold = nullptr;
    bool m_ownManifold = false;
    bool m_swapped;  // body0 is the box
};

}  // namespace engine
