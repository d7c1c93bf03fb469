#include "engine/physics/Physics.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CompoundCollider.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/MultiSphereCollider.h"
#include "engine/physics/PhysicsImpl.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

// Contact points closer than this count as touching, metres (resting contacts hover around 0).
constexpr float TOUCH_DISTANCE = 0.002f;
// A pair missing from the world's contacts for this many steps has separated; Bullet drops and
// remakes the contacts of a compound's child when the two only just touch, for a step at a time.
constexpr int SEPARATION_STEPS = 3;
// Pairs closing by less than TOUCH_AHEAD in a step are left to the contact pass (Bullet's own reach
// is a couple of millimetres); a step cut for a touch ends with the surfaces TOUCH_INTO each other,
// as some of Bullet's pairs (two spheres) report a contact only once the surfaces overlap.
constexpr float TOUCH_AHEAD = 0.0015f, TOUCH_INTO = 0.0002f;
// A touch within this fraction of an even sub-step's end is met from the end (the surfaces are then
// within a millimetre or so), and a step takes at most MAX_TOUCH_CUTS cuts.
constexpr float MIN_TOUCH_STEP = 0.02f;
constexpr int MAX_TOUCH_CUTS = 8;

// Bullet asks once per new contact point; the pair's surfaces decide friction and bounce (Bullet's
// own rule multiplies them, which no single material value can tune for every pair).
bool onContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                    const btCollisionObjectWrapper* w1, int, int) {
    const auto* b0 = static_cast<const PhysicsBody*>(w0->getCollisionObject()->getUserPointer());
    if (!b0) return false;
    // Shapes carry their material; triangles of a mesh are made on the fly and fall back to the object's.
    int m0 = w0->getCollisionShape()->getUserIndex();
    if (m0 < 0) m0 = w0->getCollisionObject()->getUserIndex();
    int m1 = w1->getCollisionShape()->getUserIndex();
    if (m1 < 0) m1 = w1->getCollisionObject()->getUserIndex();
    if (m0 < 0 || m1 < 0) return false;
    const PhysicsMaterial c = b0->physics->combined(m0, m1);
    cp.m_combinedFriction = c.friction;
    cp.m_combinedRestitution = c.restitution;
    cp.m_combinedRollingFriction = c.rollingFriction;
    cp.m_combinedSpinningFriction = c.rollingFriction;
    return true;
}

// The touch query's pairs of pieces that cannot report a point (Physics::Impl::cannotMeet), while
// this thread's query runs: Bullet asks before it queries a pair of a compound's children, and the
// world's own steps (no filter set) query every pair.
struct ChildFilter {
    const std::vector<Physics::Impl::Piece>* pieces;
    std::size_t aFrom, aCount, bFrom, bCount;
    const std::vector<char>* far;
};
thread_local const ChildFilter* activeChildFilter = nullptr;

bool childPairMayReport(const btCollisionShape* s0, const btCollisionShape* s1) {
    const ChildFilter* f = activeChildFilter;
    if (!f) return true;
    auto find = [f](const btCollisionShape* s, std::size_t from, std::size_t count) {
        for (std::size_t k = 0; k < count; ++k)
            if ((*f->pieces)[from + k].shape == s) return k;
        return count;
    };
    std::size_t i = find(s0, f->aFrom, f->aCount), j = find(s1, f->bFrom, f->bCount);
    if (i == f->aCount || j == f->bCount) {
        i = find(s1, f->aFrom, f->aCount);
        j = find(s0, f->bFrom, f->bCount);
        if (i == f->aCount || j == f->bCount) return true;
    }
    return !(*f->far)[i * f->bCount + j];
}

std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) { return (std::uint64_t{a} << 32) | b; }

// Sets of pair keys, kept sorted in a vector: a step has a few dozen touching pairs, and a hashed set
// cost more to fill and search than the step's own contact pass.
bool hasKey(const std::vector<std::uint64_t>& keys, std::uint64_t key) {
    return std::binary_search(keys.begin(), keys.end(), key);
}
bool addKey(std::vector<std::uint64_t>& keys, std::uint64_t key) {
    const auto at = std::lower_bound(keys.begin(), keys.end(), key);
    if (at != keys.end() && *at == key) return false;
    keys.insert(at, key);
    return true;
}
void dropKey(std::vector<std::uint64_t>& keys, std::uint64_t key) {
    const auto at = std::lower_bound(keys.begin(), keys.end(), key);
    if (at != keys.end() && *at == key) keys.erase(at);
}

struct Leaf {
    btCollisionShape* shape;
    btTransform local;  // in the object's space
    Collider* collider;
};

// Bullet's box round a shape moved by `t` (btTransformAabb): the centre `t` * `center` (the origin
// itself for none), the extent the half extents `half` (margin in) against the basis's absolute
// values. With SSE the three rows go side by side, each lane the same products summed in Bullet's
// order.
void boxAround(const btVector3* center, const btVector3& half, const btTransform& t, btVector3& lo, btVector3& hi) {
#if defined(__SSE2__)
    const btMatrix3x3& m = t.getBasis();
    __m128 x = _mm_loadu_ps(m[0].m_floats), y = _mm_loadu_ps(m[1].m_floats), z = _mm_loadu_ps(m[2].m_floats);
    __m128 w = _mm_setzero_ps();
    _MM_TRANSPOSE4_PS(x, y, z, w);  // x, y, z: the basis's columns
    __m128 at = _mm_loadu_ps(t.getOrigin().m_floats);
    if (center)
        at = _mm_add_ps(
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(x, _mm_set1_ps(center->x())), _mm_mul_ps(y, _mm_set1_ps(center->y()))),
                       _mm_mul_ps(z, _mm_set1_ps(center->z()))),
            at);
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 extent = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_and_ps(x, magnitude), _mm_set1_ps(half.x())),
                                                _mm_mul_ps(_mm_and_ps(y, magnitude), _mm_set1_ps(half.y()))),
                                     _mm_mul_ps(_mm_and_ps(z, magnitude), _mm_set1_ps(half.z())));
    const __m128 xyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));  // a new vector's fourth float is 0
    _mm_storeu_ps(lo.m_floats, _mm_and_ps(xyz, _mm_sub_ps(at, extent)));
    _mm_storeu_ps(hi.m_floats, _mm_and_ps(xyz, _mm_add_ps(at, extent)));
#else
    const btMatrix3x3 absolute = t.getBasis().absolute();
    const btVector3 at = center ? t(*center) : t.getOrigin();
    const btVector3 extent = half.dot3(absolute[0], absolute[1], absolute[2]);
    lo = at - extent;
    hi = at + extent;
#endif
}

// A box, a cylinder and a compound with boxAround as their world box.
class BoxShape : public btBoxShape {
public:
    using btBoxShape::btBoxShape;
    void getAabb(const btTransform& t, btVector3& lo, btVector3& hi) const override {
        boxAround(nullptr, getHalfExtentsWithoutMargin() + btVector3(getMargin(), getMargin(), getMargin()), t, lo, hi);
    }
    void getPlane(btVector3& normal, btVector3& support, int i) const override {
        // Bullet's own, with the plane set before it is filled in (g++ takes Bullet's for reading
        // an unset plane once a class of the game's makes the box's functions here).
        btVector4 plane(0, 0, 0, 0);
        getPlaneEquation(plane, i);
        normal = btVector3(plane.getX(), plane.getY(), plane.getZ());
        support = localGetSupportingVertex(-normal);
    }
};
class CylinderShape : public btCylinderShape {
public:
    using btCylinderShape::btCylinderShape;
    void getAabb(const btTransform& t, btVector3& lo, btVector3& hi) const override {
        boxAround(nullptr, getHalfExtentsWithoutMargin() + btVector3(getMargin(), getMargin(), getMargin()), t, lo, hi);
    }
};
class CompoundShape : public btCompoundShape {
public:
    using btCompoundShape::btCompoundShape;
    void getAabb(const btTransform& t, btVector3& lo, btVector3& hi) const override {
        btVector3 half = btScalar(0.5) * (m_localAabbMax - m_localAabbMin);
        btVector3 center = btScalar(0.5) * (m_localAabbMax + m_localAabbMin);
        if (!m_children.size()) {
            half.setValue(0, 0, 0);
            center.setValue(0, 0, 0);
        }
        half += btVector3(getMargin(), getMargin(), getMargin());
        boxAround(&center, half, t, lo, hi);
    }
};

btConvexHullShape* makeHull(const std::vector<Vec3>& points, float margin) {
    auto* hull = new btConvexHullShape();
    for (Vec3 p : points) hull->addPoint(toBt(p), false);
    hull->recalcLocalAabb();
    hull->setMargin(margin);
    return hull;
}

// Bullet's hull of spheres with its support function (where the hull reaches furthest along a
// direction, what the collision queries ask most: an eighth of a headless match) worked out in one
// pass, the margin read once rather than by a virtual call per sphere. Each sphere's point and its
// dot product are the same operations in the same order as Bullet's own, so the answer is the same
// to the bit; a hull of more spheres than Bullet takes in one batch is left to Bullet.
class MultiSphereShape : public btMultiSphereShape {
public:
    MultiSphereShape(const btVector3* centers, const btScalar* radii, int count)
        : btMultiSphereShape(centers, radii, count) {
        // A capsule round the spheres: the segment between the two centres furthest apart, the
        // radius the furthest any sphere reaches from it (the pins' centres lie on their axis).
        for (int i = 0; i < count; ++i)
            for (int j = i + 1; j < count; ++j)
                if (centers[i].distance2(centers[j]) > m_from.distance2(m_to)) {
                    m_from = centers[i];
                    m_to = centers[j];
                }
        if (count > 0 && m_from == m_to) m_from = m_to = centers[0];
        for (int i = 0; i < count; ++i)
            m_radius = btMax(m_radius, btSqrt(pointSegmentDistance2(centers[i], m_from, m_to)) + radii[i]);
        // The spheres side by side for the support function (see there).
        m_lanes = count <= MAX_LANES ? count : 0;
        for (int i = 0; i < m_lanes; ++i) {
            m_x[i] = centers[i].x();
            m_y[i] = centers[i].y();
            m_z[i] = centers[i].z();
            m_r[i] = btMultiSphereShape::getSphereRadius(i);
        }
        keepBox();
    }
    // The world box: its local half extents and centre change only with the margin and the scale,
    // so they are worked out then, as Bullet works them out for each box.
    void getAabb(const btTransform& t, btVector3& lo, btVector3& hi) const override {
        boxAround(&m_boxCenter, m_boxHalf, t, lo, hi);
    }
    void setMargin(btScalar margin) override {
        btMultiSphereShape::setMargin(margin);
        keepBox();
    }
    void setLocalScaling(const btVector3& scaling) override {
        btMultiSphereShape::setLocalScaling(scaling);
        keepBox();
    }
    /// The capsule that holds the hull (unscaled).
    void capsule(btVector3& from, btVector3& to, btScalar& radius) const {
        from = m_from;
        to = m_to;
        radius = m_radius;
    }
    btVector3 localGetSupportingVertexWithoutMargin(const btVector3& vec0) const override {
        const int count = getSphereCount();
        if (count > 128) return btMultiSphereShape::localGetSupportingVertexWithoutMargin(vec0);
        btVector3 vec = vec0;
        const btScalar lenSqr = vec.length2();
        if (lenSqr < SIMD_EPSILON * SIMD_EPSILON)
            vec.setValue(1, 0, 0);
        else
            vec *= btScalar(1.) / btSqrt(lenSqr);
        const btVector3 inset = vec * getMargin();
        if (m_lanes == count && m_localScaling == btVector3(1, 1, 1)) {
            // Unscaled (a scale of exactly 1 changes no bit): every sphere's reach along the
            // direction at once, lane by lane the same operations as below.
            alignas(16) btScalar dots[MAX_LANES];
            if (count <= MAX_LANES / 2)
                reachAlong<MAX_LANES / 2>(vec, inset, dots);
            else
                reachAlong<MAX_LANES>(vec, inset, dots);
            int best = -1;
            btScalar bestDot = -SIMD_INFINITY;
            for (int i = 0; i < count; ++i)
                if (dots[i] > bestDot) {
                    bestDot = dots[i];
                    best = i;
                }
            if (best < 0 || !(bestDot > btScalar(-BT_LARGE_FLOAT))) return btVector3(0, 0, 0);
            return getSpherePosition(best) + vec * getSphereRadius(best) - inset;
        }
        const btVector3 reach = vec * m_localScaling;
        btVector3 best(0, 0, 0);
        btScalar bestDot = -SIMD_INFINITY;
        for (int i = 0; i < count; ++i) {
            const btVector3 point = getSpherePosition(i) * m_localScaling + reach * getSphereRadius(i) - inset;
            const btScalar dot = point.dot(vec);
            if (dot > bestDot) {
                bestDot = dot;
                best = point;
            }
        }
        return bestDot > btScalar(-BT_LARGE_FLOAT) ? best : btVector3(0, 0, 0);
    }

    // The first `lanes` spheres' reach along `vec` (unit), in Bullet's operations for each.
    template <int lanes>
    void reachAlong(const btVector3& vec, const btVector3& inset, btScalar* dots) const {
        const btScalar vx = vec.x(), vy = vec.y(), vz = vec.z();
        const btScalar ix = inset.x(), iy = inset.y(), iz = inset.z();
        for (int i = 0; i < lanes; ++i) {
            const btScalar px = (m_x[i] + vx * m_r[i]) - ix;
            const btScalar py = (m_y[i] + vy * m_r[i]) - iy;
            const btScalar pz = (m_z[i] + vz * m_r[i]) - iz;
            dots[i] = px * vx + py * vy + pz * vz;
        }
    }

    static btScalar pointSegmentDistance2(const btVector3& p, const btVector3& a, const btVector3& b) {
        const btVector3 ab = b - a;
        const btScalar len2 = ab.length2();
        const btScalar t = len2 > 0 ? btMax(btScalar(0), btMin(btScalar(1), (p - a).dot(ab) / len2)) : 0;
        return p.distance2(a + ab * t);
    }

private:
    static constexpr int MAX_LANES = 8;
    void keepBox() {
        btVector3 localLo, localHi;
        getCachedLocalAabb(localLo, localHi);
        m_boxHalf = btScalar(0.5) * (localHi - localLo);
        const btScalar margin = getMargin();
        m_boxHalf += btVector3(margin, margin, margin);
        m_boxCenter = btScalar(0.5) * (localHi + localLo);
    }
    btVector3 m_boxHalf, m_boxCenter;
    btVector3 m_from{0, 0, 0}, m_to{0, 0, 0};
    btScalar m_radius = 0;
    int m_lanes = 0;  // spheres held side by side (0: more than MAX_LANES)
    alignas(16) btScalar m_x[MAX_LANES] = {}, m_y[MAX_LANES] = {}, m_z[MAX_LANES] = {}, m_r[MAX_LANES] = {};
};

btMultiSphereShape* makeMultiSphere(const std::vector<Sphere>& spheres, float margin) {
    std::vector<btVector3> centers;
    std::vector<btScalar> radii;
    float smallest = spheres.front().radius;
    for (const Sphere& sp : spheres) {
        centers.push_back(toBt(sp.center));
        radii.push_back(std::max(sp.radius, 1e-4f));
        smallest = std::min(smallest, sp.radius);
    }
    auto* s = new MultiSphereShape(centers.data(), radii.data(), static_cast<int>(spheres.size()));
    s->setMargin(std::clamp(std::min(margin, smallest), 1e-4f, std::max(smallest, 1e-4f)));
    return s;
}

// A static triangle mesh; its triangles are kept in `b`, which Bullet's shape reads from.
btBvhTriangleMeshShape* makeMesh(const MeshCollider& mc, PhysicsBody& b, float margin) {
    for (Vec3 v : mc.vertices) b.meshVertices.push_back(toBt(v));
    for (std::uint32_t i : mc.indices) b.meshIndices.push_back(static_cast<int>(i));
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(b.meshIndices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(b.meshIndices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(b.meshVertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(b.meshVertices.data());
    part.m_vertexStride = sizeof(btVector3);
    b.meshArray = std::make_unique<btTriangleIndexVertexArray>();
    b.meshArray->addIndexedMesh(part, PHY_INTEGER);
    auto* s = new btBvhTriangleMeshShape(b.meshArray.get(), true);
    s->setMargin(margin);
    return s;
}

// The Bullet shapes of one collider, about its centre (a compound collider gives one per hull, a
// collider that cannot be built none). The caller owns them.
std::vector<btCollisionShape*> shapesOf(Collider& c, PhysicsBody& b) {
    const float m = std::max(c.margin, 0.0f);
    switch (c.kind()) {
        case ColliderKind::Box: {
            const Vec3 h = static_cast<BoxCollider&>(c).size * 0.5f;
            auto* s = new BoxShape(toBt(h));
            s->setMargin(std::min(m, 0.5f * std::min({h.x, h.y, h.z})));
            return {s};
        }
        case ColliderKind::Sphere:
            return {new btSphereShape(static_cast<SphereCollider&>(c).radius)};
        case ColliderKind::Capsule: {
            const auto& cc = static_cast<CapsuleCollider&>(c);
            return {new btCapsuleShape(cc.radius, std::max(cc.height - 2.0f * cc.radius, 0.0f))};
        }
        case ColliderKind::Cylinder: {
            const auto& cc = static_cast<CylinderCollider&>(c);
            auto* s = new CylinderShape(btVector3(cc.radius, cc.height * 0.5f, cc.radius));
            s->setMargin(std::min(m, 0.5f * std::min(cc.radius, cc.height * 0.5f)));
            return {s};
        }
        case ColliderKind::ConvexHull:
            return {makeHull(static_cast<ConvexHullCollider&>(c).points, m)};
        case ColliderKind::Compound: {
            std::vector<btCollisionShape*> hulls;
            for (const auto& hull : static_cast<CompoundCollider&>(c).hulls) hulls.push_back(makeHull(hull, m));
            return hulls;
        }
        case ColliderKind::MultiSphere: {
            const auto& spheres = static_cast<MultiSphereCollider&>(c).spheres;
            if (spheres.empty()) return {};
            return {makeMultiSphere(spheres, m)};
        }
        case ColliderKind::Mesh: {
            const auto& mc = static_cast<MeshCollider&>(c);
            if (b.rigidBody || b.meshArray || mc.indices.size() < 3) {
                Log::warning("PHYSICS: mesh collider on '" + b.object->name() +
                             "' skipped (static objects only, one per object, at least one triangle)");
                return {};
            }
            return {makeMesh(mc, b, m)};
        }
    }
    return {};
}

}  // namespace

// --- PhysicsBody ---------------------------------------------------------------------------------------

bool PhysicsBody::dynamic() const { return rigidBody && !trigger && !rigidBody->isKinematic(); }

Collider* PhysicsBody::colliderOfChild(int index) const {
    if (childColliders.empty()) return nullptr;
    if (index < 0 || index >= static_cast<int>(childColliders.size())) return childColliders.front();
    return childColliders[static_cast<size_t>(index)];
}

void PhysicsBody::objectPose(Vec3& position, Quat& rotation) const {
    const btTransform& t = body->getWorldTransform();
    rotation = fromBt(t.getRotation());
    position = fromBt(t.getOrigin()) - rotation * centerOfMass;
}

btTransform PhysicsBody::bodyTransform(Vec3 position, Quat rotation) const {
    return btTransform(toBt(rotation), toBt(position + rotation * centerOfMass));
}

void PhysicsBody::teleportToTransform() {
    Transform& t = object->transform();
    const btTransform pose = bodyTransform(t.position(), t.rotation());
    body->setWorldTransform(pose);
    // A pushing kinematic body keeps its last pose as the step's start: the step then gives it the
    // velocity of the move.
    if (!(rigidBody && rigidBody->isKinematic() && rigidBody->kinematicMovesPush))
        body->setInterpolationWorldTransform(pose);
    if (dynamic()) {
        body->activate(true);
        lastPosition = t.localPosition();
        lastRotation = t.localRotation();
        poseWritten = false;
    } else {
        rememberWorldPose();
        if (body->isStaticObject()) physics->world.updateSingleAabb(body.get());
        // A kinematic body that moved is awake for this step and pushes what it meets.
        if (body->isKinematicObject()) body->activate(true);
    }
}

void PhysicsBody::rememberWorldPose() {
    lastPosition = object->transform().position();
    lastRotation = object->transform().rotation();
    rememberChain();
}

void PhysicsBody::rememberChain() {
    chain.clear();
    for (const Transform* t = &object->transform(); t; t = t->parent())
        chain.push_back({t, t->version(), t->localPosition(), t->localRotation(), t->localScale()});
}

bool PhysicsBody::chainUnchanged() const {
    // Every link the same transform at the same version, and the chain ends there.
    const Transform* t = &object->transform();
    for (const Link& l : chain) {
        if (!t || t != l.transform || t->version() != l.version) return false;
        t = t->parent();
    }
    return !t;
}

bool PhysicsBody::chainHolds() { return chainUnchanged() || valuesHold(); }

bool PhysicsBody::valuesHold() {
    size_t i = 0;
    for (const Transform* t = &object->transform(); t; t = t->parent(), ++i) {
        if (i == chain.size()) return false;
        const Link& l = chain[i];
        if (t->localPosition() != l.position || t->localRotation() != l.rotation || t->localScale() != l.scale)
            return false;
    }
    if (i != chain.size()) return false;
    // The same values, set again: taken as they are now, so the next test is the quick one.
    i = 0;
    for (const Transform* t = &object->transform(); t; t = t->parent(), ++i) {
        chain[i].transform = t;
        chain[i].version = t->version();
    }
    return true;
}

// --- Impl ------------------------------------------------------------------------------------------------

bool Physics::Impl::LayerFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    // Bullet's own test first (it keeps fixed bodies apart), then the layers.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    const auto* b0 =
        static_cast<const PhysicsBody*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
    const auto* b1 =
        static_cast<const PhysicsBody*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
    if (!b0 || !b1) return true;
    return (impl->layerMask[b0->layer] >> b1->layer) & 1u;
}

Physics::Impl::Impl(Engine& e) : engine(e) {
    for (std::uint32_t& m : layerMask) m = ~0u;
    layerFilter.impl = this;
    world.getPairCache()->setOverlapFilterCallback(&layerFilter);
    boxMultiSphere.m_swapped = true;
    dispatcher.registerCollisionCreateFunc(MULTI_SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &multiSphereBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, MULTI_SPHERE_SHAPE_PROXYTYPE, &boxMultiSphere);
    gContactAddedCallback = &onContactAdded;
    gCompoundChildShapePairCallback = &childPairMayReport;
    gCompoundCompoundChildShapePairCallback = &childPairMayReport;
    gDeactivationTime = SLEEP_SECONDS;
    world.setGravity(btVector3(0, -9.81f, 0));
    btContactSolverInfo& solverInfo = world.getSolverInfo();
    solverInfo.m_numIterations = SOLVER_ITERATIONS;
    // Every penetration is corrected by position only: Bullet's default (below 4 cm, by velocity)
    // turns overlap into extra separating speed, so the result would depend on the step.
    solverInfo.m_splitImpulse = true;
    solverInfo.m_splitImpulsePenetrationThreshold = 0.0f;
    // The solver visits the contacts in a new order on every pass. In a fixed order a few passes
    // settle the first contacts better than the last. Pairs are listed in the order bodies were made
    // (the 2 before the 3), so a left-hander's rack came out differently from a right-hander's: 38 %
    // against 47 % strikes over 920 mirrored throws each (bench_hook --pins). Shuffled, it is 42 %
    // against 41 %. The shuffle uses the solver's own seed, so runs still repeat.
    solverInfo.m_solverMode |= SOLVER_RANDMIZE_ORDER;
    // Static shapes are refreshed by hand when they move; the rest of the time they cost nothing.
    world.setForceUpdateAllAabbs(false);
}

Physics::Impl::~Impl() {
    // Objects are gone before the engine's services: whatever is left only needs leaving the world.
    for (auto& b : bodies) world.removeRigidBody(b->body.get());
}

int Physics::Impl::nameIndex(const std::string& name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    names.push_back(name);
    // Grow the pair table, keeping what was set.
    const size_t n = names.size();
    std::vector<std::optional<PhysicsMaterial>> grown(n * n);
    for (size_t a = 0; a + 1 < n; ++a)
        for (size_t b = 0; b + 1 < n; ++b) grown[a * n + b] = pairs[a * (n - 1) + b];
    pairs = std::move(grown);
    return static_cast<int>(n - 1);
}

int Physics::Impl::materialIndex(const PhysicsMaterial& m) {
    const int nameId = nameIndex(m.name);
    for (size_t i = 0; i < materials.size(); ++i) {
        const PhysicsMaterial& v = materials[i].values;
        if (materials[i].nameId == nameId && v.friction == m.friction && v.rollingFriction == m.rollingFriction &&
            v.restitution == m.restitution && v.stiffness == m.stiffness && v.damping == m.damping)
            return static_cast<int>(i);
    }
    materials.push_back({nameId, m});
    return static_cast<int>(materials.size() - 1);
}

PhysicsMaterial Physics::Impl::combined(int a, int b) const {
    const MaterialEntry& ma = materials[static_cast<size_t>(a)];
    const MaterialEntry& mb = materials[static_cast<size_t>(b)];
    const size_t n = names.size();
    if (const auto& p = pairs[static_cast<size_t>(ma.nameId) * n + static_cast<size_t>(mb.nameId)]) return *p;
    PhysicsMaterial c;
    c.friction = std::sqrt(ma.values.friction * mb.values.friction);
    c.rollingFriction = std::max(ma.values.rollingFriction, mb.values.rollingFriction);
    c.restitution = std::max(ma.values.restitution, mb.values.restitution);
    return c;
}

// The steps of Physics::Impl::makeBody.
namespace {

// Each collider's shapes, with their material and their place in the object.
std::vector<Leaf> makeLeaves(Physics::Impl& d, PhysicsBody& b, const std::vector<Collider*>& colliders) {
    std::vector<Leaf> leaves;
    for (Collider* c : colliders)
        for (btCollisionShape* s : shapesOf(*c, b)) {
            b.shapes.emplace_back(s);
            s->setUserIndex(d.materialIndex(c->material));
            btTransform local;
            local.setIdentity();
            local.setOrigin(toBt(c->center));
            leaves.push_back({s, local, c});
        }
    return leaves;
}

btCollisionShape* assembleShape(PhysicsBody& b, const std::vector<Leaf>& leaves) {
    // One leaf at the origin is used as it is; anything else becomes a compound about the centre of mass.
    const bool plain = leaves.size() == 1 && leaves[0].local.getOrigin().isZero() && b.centerOfMass == Vec3{};
    if (leaves.empty()) {
        b.shapes.emplace_back(new btEmptyShape());
        return b.shapes.back().get();
    }
    if (plain) {
        b.childColliders.push_back(leaves[0].collider);
        return leaves[0].shape;
    }
    auto* compound = new CompoundShape(true, static_cast<int>(leaves.size()));
    for (const Leaf& l : leaves) {
        btTransform t = l.local;
        t.setOrigin(t.getOrigin() - toBt(b.centerOfMass));
        compound->addChildShape(t, l.shape);
        b.childColliders.push_back(l.collider);
    }
    b.shapes.emplace_back(compound);
    return compound;
}

// Bullet's body around the shape: which object it is, its material, whether it only detects.
void makeCollisionObject(PhysicsBody& b, btCollisionShape* shape, const std::vector<Leaf>& leaves) {
    btRigidBody::btRigidBodyConstructionInfo ci(0.0f, nullptr, shape, btVector3(0, 0, 0));
    b.body = std::make_unique<btRigidBody>(ci);
    btRigidBody& body = *b.body;
    body.setUserPointer(&b);
    body.setUserIndex(leaves.empty() ? -1 : leaves[0].shape->getUserIndex());
    int flags = body.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    for (const Leaf& l : leaves)
        if (l.collider->material.stiffness > 0.0f) {
            // Bullet keeps softness per object: the first soft surface sets it (it also sets the flag).
            body.setContactStiffnessAndDamping(l.collider->material.stiffness,
                                               std::max(l.collider->material.damping, 0.0f));
            break;
        }
}

// What a rigid body adds: inertia, drag, sleep, gravity, continuous collision.
void setUpMotion(PhysicsBody& b, const RigidBody& rb, btCollisionShape& shape, bool shapeless) {
    btRigidBody& body = *b.body;
    if (rb.inertia != Vec3{}) {
        b.localInertia = toBt(rb.inertia);
    } else if (shapeless) {
        b.localInertia = btVector3(1, 1, 1) * (0.004f * rb.mass);  // a 10 cm ball's worth
    } else {
        shape.calculateLocalInertia(std::max(rb.mass, 1e-6f), b.localInertia);
    }
    body.setDamping(rb.drag, rb.angularDrag);
    body.setSleepingThresholds(Physics::SLEEP_LINEAR_SPEED, Physics::SLEEP_ANGULAR_SPEED);
    if (!rb.useGravity) body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (rb.continuousCollision) {
        btVector3 lo, hi;
        shape.getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        const float r = std::min({half.x(), half.y(), half.z()});
        body.setCcdMotionThreshold(Physics::CCD_MOTION_FRACTION * r);
        body.setCcdSweptSphereRadius(Physics::CCD_SWEPT_RADIUS * r);
    }
}

}  // namespace

PhysicsBody* Physics::Impl::makeBody(GameObject& o, RigidBody* rb, const std::vector<Collider*>& colliders,
                                     Collider* trigger) {
    auto b = std::make_unique<PhysicsBody>();
    b->physics = this;
    b->object = &o;
    b->id = nextId++;
    b->rigidBody = rb;
    b->trigger = trigger;
    b->centerOfMass = rb ? rb->centerOfMass : Vec3{};
    if (!colliders.empty()) b->layer = std::clamp(colliders.front()->layer, 0, 31);

    const std::vector<Leaf> leaves = makeLeaves(*this, *b, colliders);
    btCollisionShape* shape = assembleShape(*b, leaves);
    makeCollisionObject(*b, shape, leaves);
    b->breaking = shape->getContactBreakingThreshold(gContactBreakingThreshold);
    btRigidBody& body = *b->body;
    if (rb && !trigger) setUpMotion(*b, *rb, *shape, leaves.empty());
    Transform& t = o.transform();
    const btTransform pose = b->bodyTransform(t.position(), t.rotation());
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    world.addRigidBody(&body);

    PhysicsBody* raw = b.get();
    bodies.push_back(std::move(b));
    if (rb && !trigger) {
        rb->m_body = raw;
        setKinematic(*raw, rb->isKinematic());
        if (!rb->isKinematic()) {
            body.setLinearVelocity(toBt(rb->m_velocity));
            body.setAngularVelocity(toBt(rb->m_angularVelocity));
        }
    } else {
        raw->rememberWorldPose();
    }
    return raw;
}

void Physics::Impl::applyMassProps(PhysicsBody& b) {
    btRigidBody& body = *b.body;
    if (b.dynamic()) {
        body.setMassProps(std::max(b.rigidBody->mass, 1e-6f), b.localInertia);
        if (b.rigidBody->useGravity)
            body.setGravity(world.getGravity());
        else
            body.setGravity(btVector3(0, 0, 0));
    } else {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
    }
    body.updateInertiaTensor();
}

void Physics::Impl::setKinematic(PhysicsBody& b, bool kinematic) {
    btRigidBody& body = *b.body;
    // The broadphase files bodies as moving or fixed when they are added: take it out and back in.
    world.removeRigidBody(&body);
    if (kinematic) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        // Asleep until its transform moves (syncBeforeStep): a held body wakes nothing it touches.
        body.forceActivationState(ISLAND_SLEEPING);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(b.rigidBody->canSleep() ? ACTIVE_TAG : DISABLE_DEACTIVATION);
        body.setDeactivationTime(0.0f);
    }
    applyMassProps(b);
    world.addRigidBody(&body);
    b.teleportToTransform();
}

void Physics::Impl::applySleeping(PhysicsBody& b) {
    if (!b.dynamic()) return;  // kinematic bodies follow their transform (syncBeforeStep)
    b.body->forceActivationState(b.rigidBody->canSleep() ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    b.body->setDeactivationTime(0.0f);
}

void Physics::Impl::retire(PhysicsBody& b) {
    if (b.rigidBody && b.rigidBody->m_body == &b) {
        b.rigidBody->m_velocity = fromBt(b.body->getLinearVelocity());
        b.rigidBody->m_angularVelocity = fromBt(b.body->getAngularVelocity());
        b.rigidBody->m_body = nullptr;
    }
    world.removeRigidBody(b.body.get());
    b.alive = false;
    std::erase_if(touching, [&](const Touch& t) {
        if (t.a != &b && t.b != &b) return false;
        dropKey(touchingKeys, t.key);
        return true;
    });
    auto it = std::find_if(bodies.begin(), bodies.end(), [&](const auto& p) { return p.get() == &b; });
    retired.push_back(std::move(*it));
    bodies.erase(it);
}

void Physics::Impl::syncBeforeStep() {
    for (const auto& bp : bodies) {
        PhysicsBody& b = *bp;
        const Transform& t = b.object->transform();
        if (b.dynamic()) {
            if (t.localPosition() != b.lastPosition || t.localRotation() != b.lastRotation) b.teleportToTransform();
            continue;
        }
        // The world pose is worked out only when a local pose on the way up has changed.
        bool moved = false;
        if (!b.chainHolds()) {
            moved = t.position() != b.lastPosition || t.rotation() != b.lastRotation;
            if (!moved) b.rememberChain();  // the same pose by another chain: this one holds now
        }
        if (moved) {
            b.teleportToTransform();
        } else if (b.body->isKinematicObject() && b.body->getActivationState() != ISLAND_SLEEPING) {
            // Not moved since the last step: at rest, and Bullet wakes every body touching an awake
            // kinematic one.
            b.body->setActivationState(ISLAND_SLEEPING);
        }
    }
}

bool Physics::Impl::anyAwake() const {
    for (const auto& b : bodies)
        if (b->rigidBody && !b->trigger && b->body->isActive()) return true;
    return false;
}

int Physics::Impl::subStepsFor(float dt) {
    // Every dynamic body against every other, one of the two awake, whose boxes, grown by the distance
    // each moves in the step (and a little more), overlap: the step is cut so that no point of the one
    // closes on the other by more than stepDistance per sub-step. Each body's reach is found once,
    // not once for every other body.
    movable.clear();
    for (const auto& b : bodies)
        if (b->dynamic()) {
            const btRigidBody& body = *b->body;
            Reach r;
            r.body = b.get();
            r.velocity = body.getLinearVelocity();
            r.awake = body.isActive();
            PhysicsBody::ReachKept& kept = b->reachKept;
            // A sleeping body's reach stays what it was while its pose and speeds do, to the bit.
            if (!r.awake && kept.dt == dt &&
                std::memcmp(&kept.pose, &body.getWorldTransform(), sizeof kept.pose) == 0 &&
                std::memcmp(&kept.linear, &body.getLinearVelocity(), sizeof kept.linear) == 0 &&
                std::memcmp(&kept.angular, &body.getAngularVelocity(), sizeof kept.angular) == 0) {
                r.lo = kept.lo;
                r.hi = kept.hi;
                r.turning = kept.turning;
                movable.push_back(r);
                continue;
            }
            body.getAabb(r.lo, r.hi);
            const bool round = body.getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
            r.turning = round ? 0 : body.getAngularVelocity().length() * (r.hi - r.lo).length() * btScalar(0.5);
            const btScalar grow = r.velocity.length() * dt + 0.01f;
            r.lo -= btVector3(grow, grow, grow);
            r.hi += btVector3(grow, grow, grow);
            movable.push_back(r);
            if (!r.awake)
                kept = {body.getWorldTransform(),
                        body.getLinearVelocity(),
                        body.getAngularVelocity(),
                        dt,
                        r.lo,
                        r.hi,
                        r.turning};
        }
    btScalar fastest = 0;
    closing.clear();
    for (size_t i = 0; i < movable.size(); ++i) {
        const Reach& a = movable[i];
        if (!a.awake) continue;
        for (size_t j = 0; j < movable.size(); ++j) {
            if (j == i || (j < i && movable[j].awake)) continue;  // awake pairs once
            const Reach& b = movable[j];
            if (!TestAabbAgainstAabb2(a.lo, a.hi, b.lo, b.hi)) continue;
            const btScalar speed = (a.velocity - b.velocity).length() + a.turning + b.turning;
            fastest = std::max(fastest, speed);
            // Pairs already in touch are met by the contact pass; the rest may touch anew.
            const std::uint32_t lo = std::min(a.body->id, b.body->id), hi = std::max(a.body->id, b.body->id);
            if (speed * dt > TOUCH_AHEAD && ((layerMask[a.body->layer] >> b.body->layer) & 1u) &&
                !hasKey(touchingKeys, pairKey(lo, hi)))
                closing.push_back({a.body, b.body, static_cast<float>(speed)});
        }
    }
    const float n = std::ceil(fastest * dt / stepDistance);
    return std::clamp(static_cast<int>(n), 1, MAX_SUB_STEPS);
}

namespace {
// The nearest points of two bodies within a distance: gap (negative when they overlap), and the
// normal pointing from b's surface to a's.
struct Nearest : btCollisionWorld::ContactResultCallback {
    btScalar gap = BT_LARGE_FLOAT;
    btVector3 point, normal;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() < gap) {
            gap = cp.getDistance();
            point = (cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * btScalar(0.5);
            normal = cp.m_normalWorldOnB;
        }
        return 0;
    }
};

btVector3 pointVelocity(const btRigidBody& b, const btVector3& p) {
    return b.getLinearVelocity() + b.getAngularVelocity().cross(p - b.getCenterOfMassPosition());
}

// How far apart two boxes are along the axis that parts them most (negative: they overlap).
btScalar boxGap(const btVector3& aLo, const btVector3& aHi, const btVector3& bLo, const btVector3& bHi) {
    btScalar gap = -BT_LARGE_FLOAT;
    for (int k = 0; k < 3; ++k) gap = std::max({gap, aLo[k] - bHi[k], bLo[k] - aHi[k]});
    return gap;
}

// The distance between segments p1-q1 and p2-q2 (Ericson, Real-Time Collision Detection, 5.1.9), and
// the way from the first's nearest point to the second's.
btScalar segmentDistance(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2,
                         btVector3& between) {
    const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
    btScalar s = 0, t = 0;
    if (a <= SIMD_EPSILON && e <= SIMD_EPSILON) {
        between = -r;
        return r.length();
    }
    if (a <= SIMD_EPSILON) {
        t = btMax(btScalar(0), btMin(btScalar(1), f / e));
    } else {
        const btScalar c = d1.dot(r);
        if (e <= SIMD_EPSILON) {
            s = btMax(btScalar(0), btMin(btScalar(1), -c / a));
        } else {
            const btScalar b = d1.dot(d2), denom = a * e - b * b;
            s = denom > 0 ? btMax(btScalar(0), btMin(btScalar(1), (b * f - c * e) / denom)) : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = btMax(btScalar(0), btMin(btScalar(1), -c / a));
            } else if (t > 1) {
                t = 1;
                s = btMax(btScalar(0), btMin(btScalar(1), (b - c) / a));
            }
        }
    }
    between = (p2 + d2 * t) - (p1 + d1 * s);
    return between.length();
}

// How far apart two convex shapes are at least, seen along `axis` (unit, from a towards b): the
// gap between the furthest a reaches along it and the least b does, margins included.
btScalar gapAlong(const Physics::Impl::Piece& a, const Physics::Impl::Piece& b, const btVector3& axis) {
    const auto* ca = static_cast<const btConvexShape*>(a.shape);
    const auto* cb = static_cast<const btConvexShape*>(b.shape);
    const btVector3 reachA = a.pose * ca->localGetSupportingVertex(axis * a.pose.getBasis());
    const btVector3 reachB = b.pose * cb->localGetSupportingVertex(-axis * b.pose.getBasis());
    return axis.dot(reachB) - axis.dot(reachA);
}

// One leaf at its world pose: its box, and a capsule round it for the shapes that have one (a
// sphere, an upright cylinder, a hull of spheres, all unscaled).
Physics::Impl::Piece pieceAt(const btCollisionShape* shape, const btTransform& pose) {
    Physics::Impl::Piece leaf{shape, pose, {}, {}, false, {}, {}, 0};
    shape->getAabb(pose, leaf.lo, leaf.hi);
    const auto* convex = shape->isConvex() ? static_cast<const btConvexShape*>(shape) : nullptr;
    if (!convex || convex->getLocalScaling() != btVector3(1, 1, 1)) return leaf;
    btVector3 from(0, 0, 0), to(0, 0, 0);
    switch (shape->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            leaf.radius = static_cast<const btSphereShape*>(shape)->getRadius();
            break;
        case CYLINDER_SHAPE_PROXYTYPE: {
            // A cylinder (its margin inside its size) lies within the capsule on its axis.
            const auto* c = static_cast<const btCylinderShape*>(shape);
            const int up = c->getUpAxis();
            const btVector3 half = c->getHalfExtentsWithMargin();
            from[up] = -half[up];
            to[up] = half[up];
            leaf.radius = half[(up + 1) % 3];
            if (half[(up + 2) % 3] != leaf.radius) return leaf;
            break;
        }
        case MULTI_SPHERE_SHAPE_PROXYTYPE:
            static_cast<const MultiSphereShape*>(shape)->capsule(from, to, leaf.radius);
            break;
        default:
            return leaf;
    }
    leaf.capsule = true;
    leaf.from = pose * from;
    leaf.to = pose * to;
    return leaf;
}

}  // namespace

void Physics::Impl::prepareBox(PhysicsBody& b) {
    if (b.boxRound == touchRound) return;
    b.boxRound = touchRound;
    const btCollisionObject& o = *b.body;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), b.boxLo, b.boxHi);
    b.compound = o.getCollisionShape()->isCompound();
}

void Physics::Impl::preparePieces(PhysicsBody& b) {
    // The pieces Bullet's collision queries meet a body by: a compound's children, else the whole shape.
    if (b.piecesRound == touchRound) return;
    b.piecesRound = touchRound;
    const btCollisionObject& o = *b.body;
    const btCollisionShape* shape = o.getCollisionShape();
    b.piecesFrom = pieces.size();
    if (!shape->isCompound()) {
        pieces.push_back(pieceAt(shape, o.getWorldTransform()));
    } else {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            pieces.push_back(
                pieceAt(compound->getChildShape(i), o.getWorldTransform() * compound->getChildTransform(i)));
    }
    b.piecesCount = pieces.size() - b.piecesFrom;
}

bool Physics::Impl::cannotMeet(PhysicsBody& a, PhysicsBody& b, btScalar reach) {
    // Whether a nearest-points query within `reach` between the two bodies is sure to find no point,
    // told from boxes and capsules: most pairs the sub-step pass lists are a few centimetres apart
    // and closing at a walk, and the query costs as much as a world step's contact pass for the pair.
    // Bullet queries a compound's children only where their boxes, grown by `reach`, meet the other's
    // (or its children's); a pair of convex shapes it queries reports points out to `reach` beyond
    // their margins and the pair's contact breaking threshold. The boxes and distances are worked
    // out as Bullet's are, but not by the same code: SLACK covers the rounding. Each pair of pieces
    // that cannot report a point is marked in farPieces, for the query to pass over (ChildFilter).
    constexpr btScalar SLACK = 1e-4f;
    prepareBox(a);
    prepareBox(b);
    const bool compound = a.compound || b.compound;
    // A child's box lies within its compound's.
    if (compound && boxGap(a.boxLo, a.boxHi, b.boxLo, b.boxHi) > reach + SLACK) return true;
    preparePieces(a);
    preparePieces(b);
    const btScalar breaking = std::max(a.breaking, b.breaking);
    farPieces.assign(a.piecesCount * b.piecesCount, 0);
    bool allFar = true;
    for (std::size_t i = 0; i < a.piecesCount; ++i)
        for (std::size_t j = 0; j < b.piecesCount; ++j) {
            const Piece& pa = pieces[a.piecesFrom + i];
            const Piece& pb = pieces[b.piecesFrom + j];
            auto far = [&] {
                if (compound && boxGap(pa.lo, pa.hi, pb.lo, pb.hi) > reach + SLACK) return true;
                if (!pa.capsule || !pb.capsule) return false;
                btVector3 between;
                const btScalar apart = segmentDistance(pa.from, pa.to, pb.from, pb.to, between) - pa.radius - pb.radius;
                const btScalar reported = reach + breaking + pa.shape->getMargin() + pb.shape->getMargin();
                if (apart > reported + SLACK) return true;
                // The capsules are loose round a pin's waist: the shapes themselves, seen along the
                // way between the capsules' nearest points, may still be too far apart.
                const btScalar length = between.length();
                return length >= SIMD_EPSILON && gapAlong(pa, pb, between / length) > reported + SLACK;
            };
            if (far())
                farPieces[i * b.piecesCount + j] = 1;
            else
                allFar = false;
        }
    return allFar;
}

void Physics::Impl::touchTimes(float dt) {
    // A contact is found only once the surfaces are within a couple of millimetres; a pair closing
    // 30 mm in a sub-step is mostly found well inside each other, and the push then comes along the
    // overlap's normal, not the touching one: a ball rolled into a lone pin at 7.5 m/s threw it up
    // to 7 degrees wide and 17 % slow, a pin into a pin up to 5 degrees and 20 % (bench_hook --lone).
    // So the step ends where a pair is about to touch (the bodies taken to move on as they do now),
    // and the next one meets the surfaces where they touch.
    touchAt.clear();
    ++touchRound;
    pieces.clear();
    for (const Closing& c : closing) {
        Nearest near;
        const btRigidBody& ra = *c.a->body;
        const btRigidBody& rb = *c.b->body;
        near.m_closestDistanceThreshold = c.speed * dt;
        if (cannotMeet(*c.a, *c.b, near.m_closestDistanceThreshold)) continue;
        const ChildFilter filter{&pieces,         c.a->piecesFrom,  c.a->piecesCount,
                                 c.b->piecesFrom, c.b->piecesCount, &farPieces};
        activeChildFilter = &filter;
        world.contactPairTest(c.a->body.get(), c.b->body.get(), near);
        activeChildFilter = nullptr;
        if (near.gap >= BT_LARGE_FLOAT || near.gap <= -TOUCH_INTO) continue;
        btVector3 n = near.normal;
        if (n.dot(ra.getCenterOfMassPosition() - rb.getCenterOfMassPosition()) < 0) n = -n;
        const btScalar speed = -(pointVelocity(ra, near.point) - pointVelocity(rb, near.point)).dot(n);
        if (speed <= 0) continue;
        const btScalar t = (near.gap + TOUCH_INTO) / speed;
        if (t < dt) touchAt.push_back(static_cast<float>(t));
    }
    std::sort(touchAt.begin(), touchAt.end());
}

void Physics::Impl::syncAfterStep() {
    for (const auto& bp : bodies) {
        PhysicsBody& b = *bp;
        if (!b.dynamic()) continue;
        const btTransform& now = b.body->getWorldTransform();
        // A body asleep since its last write is where it was then: with its transform and every
        // parent's unchanged since, the write would only set the same values again.
        if (b.poseWritten && !b.body->isActive() && std::memcmp(&now, &b.writtenPose, sizeof now) == 0 &&
            b.chainUnchanged())
            continue;
        Vec3 p;
        Quat q;
        b.objectPose(p, q);
        Transform& t = b.object->transform();
        t.setPosition(p);
        t.setRotation(q);
        b.lastPosition = t.localPosition();
        b.lastRotation = t.localRotation();
        b.writtenPose = now;
        b.poseWritten = true;
        b.rememberChain();
    }
}

void Physics::Impl::collectTouches(std::vector<Touch>& out, bool append) {
    std::vector<std::uint64_t>& seen = keysSeen;
    if (!append) {
        out.clear();
        seen.clear();
    }
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        auto* a = static_cast<PhysicsBody*>(m->getBody0()->getUserPointer());
        auto* b = static_cast<PhysicsBody*>(m->getBody1()->getUserPointer());
        if (!a || !b || !a->alive || !b->alive) continue;
        const bool trigger = a->trigger || b->trigger;
        const float limit = trigger ? 0.0f : TOUCH_DISTANCE;
        int found = -1;
        // A point the solver pushed on counts too: a fast hit is met where the surfaces touch within
        // the step (ContactSolver) and parted again before they come within TOUCH_DISTANCE.
        for (int k = 0; k < m->getNumContacts(); ++k)
            if (m->getContactPoint(k).getDistance() < limit || m->getContactPoint(k).getAppliedImpulse() > 0) {
                found = k;
                break;
            }
        if (found < 0) continue;
        // A compound pair has a manifold for each pair of children touching: the first one counts.
        const std::uint64_t key = a->id < b->id ? pairKey(a->id, b->id) : pairKey(b->id, a->id);
        if (!addKey(seen, key)) continue;
        const btManifoldPoint& cp = m->getContactPoint(found);
        Touch t{key,
                a,
                b,
                cp.m_index0,
                cp.m_index1,
                fromBt((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f),
                fromBt(cp.m_normalWorldOnB),
                trigger};
        if (a->id > b->id) {
            std::swap(t.a, t.b);
            std::swap(t.childA, t.childB);
            t.normalOnB = -t.normalOnB;
        }
        out.push_back(t);
    }
}

void Physics::Impl::deliver(const std::vector<Touch>& now) {
    std::vector<TouchEvent>& events = touchEvents;
    events.clear();
    std::vector<std::uint64_t>& nowKeys = keysNow;
    nowKeys.clear();
    for (const Touch& t : now) nowKeys.push_back(t.key);
    std::sort(nowKeys.begin(), nowKeys.end());
    for (const Touch& t : now) {
        const bool known = hasKey(touchingKeys, t.key);
        if (!known)
            events.push_back({Enter, t});
        else if (!t.trigger)
            events.push_back({Stay, t});
    }
    std::vector<Touch>& next = touchesNext;
    next.assign(now.begin(), now.end());
    for (const Touch& t : touching) {
        if (hasKey(nowKeys, t.key)) continue;
        if (t.missing + 1 < SEPARATION_STEPS) {
            next.push_back(t);  // still counted as touching, quietly
            next.back().missing = t.missing + 1;
            addKey(nowKeys, t.key);
        } else if (!t.trigger) {
            events.push_back({Exit, t});
        }
    }
    // Swap, not move: the old lists become next step's scratch, capacity and all.
    touching.swap(next);
    touchingKeys.swap(nowKeys);

    for (const TouchEvent& e : events) {
        const Touch& t = e.touch;
        if (!t.a->alive || !t.b->alive) continue;  // taken out of the world by an earlier callback
        if (t.a->object->isDestroyed() || t.b->object->isDestroyed()) continue;
        if (t.trigger) {
            if (t.a->trigger && t.b->trigger) continue;
            PhysicsBody* trig = t.a->trigger ? t.a : t.b;
            PhysicsBody* other = trig == t.a ? t.b : t.a;
            Collider* otherCollider = other->colliderOfChild(trig == t.a ? t.childB : t.childA);
            if (!otherCollider) continue;
            forEachLiveComponent(*trig->object, [&](Component& c) { c.onTriggerEnter(*otherCollider); });
            if (trig->alive && other->alive)
                forEachLiveComponent(*other->object, [&](Component& c) { c.onTriggerEnter(*trig->trigger); });
            continue;
        }
        auto send = [&](PhysicsBody& self, PhysicsBody& other, int otherChild, Vec3 normal) {
            if (!self.object->hasHook(HOOK_COLLISION)) return;  // no component of it listens
            Collision col;
            col.gameObject = other.object;
            col.collider = other.colliderOfChild(otherChild);
            col.rigidBody = other.rigidBody;
            col.point = t.point;
            col.normal = normal;
            col.relativeVelocity = fromBt(self.body->getLinearVelocity() - other.body->getLinearVelocity());
            forEachLiveComponent(*self.object, [&](Component& c) {
                if (e.kind == Enter)
                    c.onCollisionEnter(col);
                else if (e.kind == Stay)
                    c.onCollisionStay(col);
                else
                    c.onCollisionExit(col);
            });
        };
        send(*t.a, *t.b, t.childB, t.normalOnB);
        if (t.a->alive && t.b->alive) send(*t.b, *t.a, t.childA, -t.normalOnB);
    }
}

// --- Physics ---------------------------------------------------------------------------------------------

Physics::Physics(Engine& engine) : m_impl(std::make_unique<Impl>(engine)) {}
Physics::~Physics() = default;

Physics& Physics::of(Engine& engine) {
    if (Physics* p = engine.subsystem<Physics>()) return *p;
    return engine.addSubsystem<Physics>(engine);
}

Vec3 Physics::gravity() const { return fromBt(m_impl->world.getGravity()); }

void Physics::setGravity(Vec3 g) {
    m_impl->world.setGravity(toBt(g));
    for (const auto& b : m_impl->bodies)
        if (b->dynamic()) m_impl->applyMassProps(*b);
}

void Physics::setPairMaterial(std::string_view a, std::string_view b, const PhysicsMaterial& combined) {
    Impl& d = *m_impl;
    const size_t ia = static_cast<size_t>(d.nameIndex(std::string(a)));
    const size_t ib = static_cast<size_t>(d.nameIndex(std::string(b)));
    const size_t n = d.names.size();
    d.pairs[ia * n + ib] = combined;
    d.pairs[ib * n + ia] = combined;
}

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    Impl& d = *m_impl;
    const std::uint32_t ba = 1u << a, bb = 1u << b;
    d.layerMask[a] = ignore ? d.layerMask[a] & ~bb : d.layerMask[a] | bb;
    d.layerMask[b] = ignore ? d.layerMask[b] & ~ba : d.layerMask[b] | ba;
    // Pairs already found were filtered under the old rule: let the broadphase find them again.
    for (const auto& body : d.bodies) {
        d.world.removeRigidBody(body->body.get());
        d.world.addRigidBody(body->body.get());
    }
}

namespace {
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, bool triggers)
        : ClosestRayResultCallback(from, to), hitTriggers(triggers) {
        // Bullet's default cast against convex shapes can stop millimetres short of round ones.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool hitTriggers;
    int child = -1;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!obj->getUserPointer()) return false;
        return hitTriggers || !(obj->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For compounds the child's index comes as the "triangle" index.
        child = r.m_collisionObject->getCollisionShape()->isCompound() && r.m_localShapeInfo
                    ? r.m_localShapeInfo->m_triangleIndex
                    : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};
}  // namespace

RaycastHit Physics::raycast(const Ray& ray, float maxDistance, bool hitTriggers) const {
    RaycastHit hit;
    if (!(maxDistance > 0.0f)) return hit;
    const Vec3 dir = ray.direction.normalized();
    const btVector3 from = toBt(ray.origin), to = toBt(ray.origin + dir * maxDistance);
    RayCallback cb(from, to, hitTriggers);
    m_impl->flush();
    m_impl->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return hit;
    const auto* b = static_cast<const PhysicsBody*>(cb.m_collisionObject->getUserPointer());
    hit.collider = b->trigger ? b->trigger : b->colliderOfChild(cb.child);
    hit.gameObject = b->object;
    hit.point = fromBt(cb.m_hitPointWorld);
    hit.normal = fromBt(cb.m_hitNormalWorld.normalized());
    hit.distance = cb.m_closestHitFraction * maxDistance;
    if (!hit.collider) hit = {};
    return hit;
}

int Physics::bodyCount() const { return static_cast<int>(m_impl->bodies.size()); }

int Physics::awakeBodyCount() const {
    int n = 0;
    for (const auto& b : m_impl->bodies)
        if (b->dynamic() && b->body->isActive()) ++n;
    return n;
}

void Physics::rebuild(GameObject& object) {
    auto& pending = m_impl->pending;
    if (std::find(pending.begin(), pending.end(), &object) == pending.end()) pending.push_back(&object);
}

void Physics::Impl::flush() {
    // Oldest first: objects built in one frame join the world in the order they were made.
    std::vector<GameObject*> objects;
    objects.swap(pending);
    for (GameObject* o : objects) rebuildNow(*o);
}

void Physics::Impl::rebuildNow(GameObject& object) {
    for (size_t i = bodies.size(); i-- > 0;)
        if (bodies[i]->object == &object) retire(*bodies[i]);
    if (object.isDestroyed() || !object.activeInHierarchy()) return;
    RigidBody* rb = object.getComponent<RigidBody>();
    if (rb && !rb->isActiveAndEnabled()) rb = nullptr;
    std::vector<Collider*> solids, triggers;
    for (Collider* c : object.getComponents<Collider>())
        if (c->isActiveAndEnabled()) (c->isTrigger ? triggers : solids).push_back(c);
    if (rb || !solids.empty()) makeBody(object, rb, solids, nullptr);
    for (Collider* t : triggers) makeBody(object, nullptr, {t}, t);
}

void Physics::fixedStep(float dt) {
    Impl& d = *m_impl;
    d.retired.clear();
    d.flush();
    d.syncBeforeStep();
    if (!d.anyAwake()) {
        // Nothing can move and no contact can begin or end: the world is left as it is.
        ++d.skippedSteps;
        return;
    }
    const int n = d.subStepsFor(dt);
    // Sub-steps solve the contacts again each time: the passes are shared out among them.
    d.world.getSolverInfo().m_numIterations = std::max(d.solverIterations / n, MIN_SUB_STEP_ITERATIONS);
    const float h = dt / static_cast<float>(n);
    // The even sub-steps, each cut again where a pair is about to touch (touchTimes).
    const float sliver = h * MIN_TOUCH_STEP;
    float done = 0.0f;
    int cuts = 0;
    for (int i = 1; i <= n; ++i) {
        const float even = i == n ? dt : h * static_cast<float>(i);
        while (done < even) {
            // Up to the even end, or to the first touch ahead that leaves neither part a sliver.
            float end = even;
            if (cuts < MAX_TOUCH_CUTS) {
                d.touchTimes(even - done);
                for (float t : d.touchAt)
                    if (t > 0.0f && even - done - t >= sliver) {
                        end = done + t;
                        ++cuts;
                        break;
                    }
            }
            const float step = end - done;
            d.world.stepSimulation(step, 0, step);
            ++d.worldSteps;
            d.collectTouches(d.touchesNow, done > 0.0f);
            done = end;
        }
    }
    d.syncAfterStep();
    d.deliver(d.touchesNow);
}

float Physics::contactStepDistance() const { return m_impl->stepDistance; }
void Physics::setContactStepDistance(float metres) { m_impl->stepDistance = std::max(metres, 1e-4f); }
int Physics::solverIterations() const { return m_impl->solverIterations; }
void Physics::setSolverIterations(int n) { m_impl->solverIterations = std::max(n, 1); }
long long Physics::worldSteps() const { return m_impl->worldSteps; }
long long Physics::skippedSteps() const { return m_impl->skippedSteps; }

void Physics::componentDestroyed(Component& c) {
    // Every component of a destroyed object passes here before the object is freed: let go of it now.
    Impl& d = *m_impl;
    GameObject& o = c.gameObject();
    if (!o.isDestroyed()) return;
    std::erase(d.pending, &o);
    for (size_t i = d.bodies.size(); i-- > 0;)
        if (d.bodies[i]->object == &o) d.retire(*d.bodies[i]);
}

}  // namespace engine
