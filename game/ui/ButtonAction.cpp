#include "game/ui/ButtonAction.h"

#include "engine/core/GameObject.h"
#include "game/core/BaseGameManager.h"

namespace Alleycraft {

void ButtonAction::onEnable() {
    BaseGameManager::subscribe<BaseGameManager::OnButtonPress>(this, &ButtonAction::onButtonPress);
}

void ButtonAction::onDisable() {
    BaseGameManager::unsubscribe<BaseGameManager::OnButtonPress>(this, &ButtonAction::onButtonPress);
}

void ButtonAction::onButtonPress(const std::string& buttonID) {
    if (buttonID == gameObject().name() && action) action();
}

}  // namespace Alleycraft
