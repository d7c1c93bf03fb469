#include "game/setup/ConnectEnabler.h"

#include "engine/core/GameObject.h"
#include "game/setup/ConnectManager.h"

namespace Alleycraft {

void ConnectEnabler::onStart() {
    if (K_CONNECT_MANAGER || !connectManger) return;
    connectManger->gameObject().setActive(true);
    K_CONNECT_MANAGER = connectManger;
}

}  // namespace Alleycraft
