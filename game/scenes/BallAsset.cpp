#include "game/scenes/BallAsset.h"

#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/lane/Ball.h"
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
    rb.setKinematic(true);
    o.addComponent<Ball>();
    return o;
}

}  // namespace Alleycraft
