#include "game/scenes/BallAsset.h"

#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/lane/Ball.h"
#include "game/lane/LaneRoll.h"
#include "game/scenes/LaneDimensions.h"
#include "game/scenes/LaneMaterials.h"

namespace Alleycraft {

engine::GameObject& BallAsset::create(engine::Engine& engine, engine::GameObject* parent, engine::Vec3 position,
                                      std::string name) {
    engine::GameObject& o = engine.createObject(std::move(name), parent);
    o.transform().setPosition(position);
    o.addComponent<engine::SphereCollider>(LaneDimensions::BALL_RADIUS).material = LaneMaterials::ball();
    auto& rb = o.addComponent<engine::RigidBody>();
    rb.mass = MASS;
    rb.drag = 0.0f;
    rb.angularDrag = 0.0f;
    rb.continuousCollision = true;
    // The core's radius of gyration, the same the lane model rolls it with (a solid sphere's would
    // be 2.71 in): the deck and the pins see the ball that hooked down the lane.
    const float k2 = LaneRoll::GYRATION * LaneRoll::GYRATION;
    rb.inertia = engine::Vec3{1.0f, 1.0f, 1.0f} * (MASS * k2);
    rb.setKinematic(true);
    o.addComponent<Ball>();
    return o;
}

}  // namespace Alleycraft
