#include "game/ui/ButtonAction.h"

#include "engine/core/GameObject.h"
#include "game/core/BaseGameManager.h"

namespace Alleycraft {

ButtonAction::ButtonAction() { subscribeWhileEnabled<BaseGameManager::OnButtonPress>(&ButtonAction::onButtonPress); }

ButtonAction::ButtonAction(std::function<void()> fn) : ButtonAction() { action = std::move(fn); }

void ButtonAction::onButtonPress(const std::string& buttonID) {
    if (buttonID == gameObject().name() && action) action();
}

}  // namespace Alleycraft
