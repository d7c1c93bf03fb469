#include "game/lane/PinSetter.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "game/core/BaseGameManager.h"

namespace Alleycraft {

void PinSetter::onEnable() {
    BaseGameManager::subscribe<BaseGameManager::OnSetPins>(this, &PinSetter::onSetPins);
    BaseGameManager::subscribe<BaseGameManager::OnSweepPins>(this, &PinSetter::onSweepPins);
}

void PinSetter::onDisable() {
    BaseGameManager::unsubscribe<BaseGameManager::OnSetPins>(this, &PinSetter::onSetPins);
    BaseGameManager::unsubscribe<BaseGameManager::OnSweepPins>(this, &PinSetter::onSweepPins);
}

void PinSetter::onSetPins(bool) {
    if (!assembly) return;
    assembly->gameObject().setActive(true);
    assembly->play();
}

void PinSetter::onSweepPins() {
    if (!sweeper) return;
    sweeper->gameObject().setActive(true);
    sweeper->play();
}

}  // namespace Alleycraft
