#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace engine {

RigidBody* Collider::attachedRigidBody() const { return getComponent<RigidBody>(); }

void Collider::refresh() {
    if (isActiveAndEnabled()) Physics::of(engine()).rebuild(gameObject());
}

void Collider::onEnable() { Physics::of(engine()).rebuild(gameObject()); }
void Collider::onDisable() { Physics::of(engine()).rebuild(gameObject()); }

}  // namespace engine
