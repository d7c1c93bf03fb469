#include "game/lane/BowlingPitTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/BaseGameManager.h"

namespace Alleycraft {

void BowlingPitTrigger::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().name().find("Ball") == std::string::npos) return;
    BaseGameManager::ballHitBowlingPit(triggerID);
}

}  // namespace Alleycraft
