#include "game/setup/ConnectManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "game/core/BaseGameManager.h"
#include "game/setup/ConnectEnabler.h"
#include "game/setup/ShotClock.h"

namespace Alleycraft {

void ConnectManager::onCreate() {
    engine().dontDestroyOnLoad(gameObject());
    m_shotClock = getComponent<ShotClock>();
}

ConnectManager::ConnectManager() {
    subscribeWhileEnabled<BaseGameManager::OnConnect>(&ConnectManager::connect);
    subscribeWhileEnabled<BaseGameManager::OnDisconnect>(&ConnectManager::disconnect);
}

void ConnectManager::onDestroy() {
    HubComponent::onDestroy();
    // Only at shutdown in the game; a later engine (tests) must be able to switch on its own manager.
    if (ConnectEnabler::K_CONNECT_MANAGER == this) ConnectEnabler::K_CONNECT_MANAGER = nullptr;
}

void ConnectManager::connect(bool offlineMode, int levelToLoad, int nomHumans, int nomAI) {
    (void)offlineMode;
    engine::Settings& settings = engine().settings();
    settings.setInt("AisToSpawn", nomAI);
    settings.setInt("HumansToSpawn", nomHumans);
    engine().loadScene(levelToLoad);
}

void ConnectManager::disconnect() {}

void ConnectManager::handleOfflineMode() { m_playersInRoom = 1; }
void ConnectManager::handleConnect() {}
void ConnectManager::OnJoinedRoom() {}
void ConnectManager::OnJoinedLobby() {}
void ConnectManager::onRandomJoinFailed() {}

void ConnectManager::onNetworkDisconnect() {
    if (engine().activeSceneIndex() != 0) engine().loadScene("mainMenu");
}

}  // namespace Alleycraft
