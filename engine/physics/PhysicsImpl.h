#pragma once
// Private to engine/physics/*.cpp: the Bullet side of the physics. Nothing outside this folder may
// include it (the public headers show engine types only).

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/ContactSolver.h"
#include "engine/physics/MultiSphereBoxAlgorithm.h"
#include "engine/physics/Physics.h"

namespace engine {

class Collider;
class Engine;
class GameObject;
class RigidBody;

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

/// One collision object in the world: an object's solid shape (with its rigid body, if any), or one
/// trigger collider.
struct PhysicsBody {
    Physics::Impl* physics = nullptr;
    GameObject* object = nullptr;
    std::uint32_t id = 0;
    RigidBody* rigidBody = nullptr;                         // null: static collider or trigger
    Collider* trigger = nullptr;                            // set for a trigger's own collision object
    std::vector<Collider*> childColliders;                  // collider of each compound child (or the single shape)
    std::vector<std::unique_ptr<btCollisionShape>> shapes;  // leaves first, the compound last
    std::vector<btVector3> meshVertices;                    // storage behind a triangle mesh
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::unique_ptr<btRigidBody> body;
    btVector3 localInertia{0, 0, 0};
    Vec3 centerOfMass;  // object space
    int layer = 0;
    // Last pose exchanged with the transform: local values for dynamic bodies (a change means code
    // moved the object), world values for static and kinematic ones.
    Vec3 lastPosition;
    Quat lastRotation;
    // Static and kinematic bodies: the local pose of the object and of each parent up its chain when
    // the world pose above was taken. While every one still holds, so does the world pose, and the
    // step's check needs no world pose worked out. Dynamic bodies: the chain when the body's pose
    // (writtenPose) was last written to the transform.
    // Each link's transform and version tell at once that it has not changed since; its values
    // still decide when it has (code may set the same pose again).
    struct Link {
        const Transform* transform;
        std::uint64_t version;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    std::vector<Link> chain;
    btTransform writtenPose;
    bool poseWritten = false;
    // A sleeping body's reach in the sub-step decision (Physics::Impl::subStepsFor), with what it
    // was worked out from.
    struct ReachKept {
        btTransform pose;
        btVector3 linear, angular;
        float dt = -1;
        btVector3 lo, hi;
        btScalar turning = 0;
    } reachKept;
    bool alive = true;
    // Bullet's contact breaking threshold for the shape (a share of its size).
    btScalar breaking = 0;
    // The touch query's view of the body (Physics::Impl::cannotMeet), worked out once per round of
    // queries, each part only when asked for: its box, and its pieces in the physics' list.
    std::uint64_t boxRound = 0, piecesRound = 0;
    std::size_t piecesFrom = 0, piecesCount = 0;
    btVector3 boxLo, boxHi;
    bool compound = false;

    bool dynamic() const;
    Collider* colliderOfChild(int index) const;
    /// Pose of the object's origin from the body's centre-of-mass transform.
    void objectPose(Vec3& position, Quat& rotation) const;
    /// Body transform (centre of mass) for an object pose.
    btTransform bodyTransform(Vec3 position, Quat rotation) const;
    /// Moves the body to its object's current world pose (velocities kept) and remembers it.
    void teleportToTransform();
    /// Takes the world pose of a static or kinematic body's object as its last one, with its chain.
    void rememberWorldPose();
    void rememberChain();
    bool chainUnchanged() const;
    bool chainHolds();
    bool valuesHold();
};

struct Physics::Impl {
    explicit Impl(Engine& e);
    ~Impl();
    // Bullet's pools of contact manifolds and pair algorithms, sized for a lane's few dozen pairs:
    // its default 4096 of each is some 4 MB, every page of it written as the world is made (about a
    // thousand page faults, a fifth of a headless throw's whole run). Past the pools Bullet allocates
    // from the heap, so a fuller world still works.
    static btDefaultCollisionConstructionInfo poolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }

    Engine& engine;
    btDefaultCollisionConfiguration config{poolSizes()};
    MultiSphereBoxAlgorithm::CreateFunc multiSphereBox, boxMultiSphere;  // registered with the dispatcher
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    ContactSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    // Pairs of layers that meet, bit b of layerMask[a]; checked when the broadphase finds a new pair.
    std::uint32_t layerMask[32];
    struct LayerFilter : btOverlapFilterCallback {
        const Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    } layerFilter;

    std::vector<std::unique_ptr<PhysicsBody>> bodies;   // creation order: deterministic walks
    std::vector<std::unique_ptr<PhysicsBody>> retired;  // out of the world, freed next step
    std::uint32_t nextId = 1;

    // Surface materials: every distinct (name, values) gets an index stored in its shapes; names are
    // interned for the pair table.
    struct MaterialEntry {
        int nameId;
        PhysicsMaterial values;
    };
    std::vector<MaterialEntry> materials;
    std::vector<std::string> names;
    std::vector<std::optional<PhysicsMaterial>> pairs;  // names.size()^2, row-major
    int materialIndex(const PhysicsMaterial& m);
    int nameIndex(const std::string& name);
    PhysicsMaterial combined(int a, int b) const;

    // Touching pairs of the last step, in the order they were found.
    struct Touch {
        std::uint64_t key;
        PhysicsBody* a;
        PhysicsBody* b;
        int childA, childB;
        Vec3 point, normalOnB;  // normal points from b towards a
        bool trigger;
        int missing = 0;  // steps since the pair was last found touching
    };
    std::vector<Touch> touching;
    std::vector<std::uint64_t> touchingKeys;  // sorted
    // Scratch for each step's contact pass, kept so the step does not allocate.
    enum TouchEventKind { Enter, Stay, Exit };
    struct TouchEvent {
        TouchEventKind kind;
        Touch touch;
    };
    std::vector<Touch> touchesNow, touchesNext;
    std::vector<std::uint64_t> keysSeen, keysNow;  // sorted
    std::vector<TouchEvent> touchEvents;

    float stepDistance = Physics::CONTACT_STEP_DISTANCE;
    int solverIterations = Physics::SOLVER_ITERATIONS;
    long long worldSteps = 0, skippedSteps = 0;
    // A dynamic body's box grown by its move in the step, for the sub-step decision.
    struct Reach {
        PhysicsBody* body;
        btVector3 lo, hi, velocity;
        btScalar turning;  // how fast the body's surface moves by turning, m/s (none for a sphere)
        bool awake;
    };
    std::vector<Reach> movable;  // scratch for the sub-step decision
    // Pairs of movable bodies that may meet within the step, with the fastest their surfaces may
    // close (subStepsFor), and the times from now at which those not yet touching touch (touchTimes).
    struct Closing {
        PhysicsBody *a, *b;
        float speed;
    };
    std::vector<Closing> closing;
    std::vector<float> touchAt;
    // One leaf of a body as the touch query meets it: a compound's child, or the whole shape. Its
    // world box as Bullet's compound algorithms test it, and, where the shape has one, a capsule
    // round it (a segment and a radius) that holds the shape, margin and all.
    struct Piece {
        const btCollisionShape* shape;
        btTransform pose;
        btVector3 lo, hi;
        bool capsule;
        btVector3 from, to;
        btScalar radius;
    };
    std::vector<Piece> pieces;
    std::vector<char> farPieces;  // the last cannotMeet's pairs of pieces, row by row: 1 cannot report
    std::uint64_t touchRound = 0;
    void prepareBox(PhysicsBody& b);
    void preparePieces(PhysicsBody& b);

    std::vector<GameObject*> pending;  // objects whose colliders or body changed: rebuilt next step

    void flush();
    void rebuildNow(GameObject& object);

    PhysicsBody* makeBody(GameObject& object, RigidBody* rb, const std::vector<Collider*>& colliders,
                          Collider* trigger);
    void retire(PhysicsBody& b);
    void setKinematic(PhysicsBody& b, bool kinematic);
    void applySleeping(PhysicsBody& b);
    void applyMassProps(PhysicsBody& b);
    void syncBeforeStep();
    void syncAfterStep();
    bool anyAwake() const;
    int subStepsFor(float dt);
    void touchTimes(float dt);
    bool cannotMeet(PhysicsBody& a, PhysicsBody& b, btScalar reach);
    void collectTouches(std::vector<Touch>& out, bool append);
    void deliver(const std::vector<Touch>& now);
};

}  // namespace engine
