#pragma once
// Carries the menu's choice into an alley: on `connect` it stores how many humans and computer players
// to create and loads the alley scene. One manager lives from the first menu load to the end of the
// run (switched on by ConnectEnabler); the online-mode hooks are kept but inert, as there is no online
// play.

#include "game/core/HubComponent.h"

namespace Alleycraft {

class ShotClock;

class ConnectManager : public HubComponent {
public:
    ConnectManager();

    /// Marks the object to survive scene loads and looks up the ShotClock beside it.
    void onCreate() override;
    void onDestroy() override;

    /// Hub handler: stores "AisToSpawn" and "HumansToSpawn", then loads the scene with build number
    /// `levelToLoad` (at the end of the frame). `offlineMode` is ignored: every match is on this device.
    void connect(bool offlineMode, int levelToLoad, int nomHumans, int nomAI);
    /// Hub handler: nothing to leave.
    void disconnect();

    // --- online-mode hooks, never called in this game ---------------------------------------------
    /// Records one player in the room.
    void handleOfflineMode();
    void handleConnect();
    void OnJoinedRoom();
    void OnJoinedLobby();
    void onRandomJoinFailed();
    /// Loads "mainMenu" unless the scene with build number 0 is the one loaded.
    void onNetworkDisconnect();

    /// Players recorded in the room by handleOfflineMode.
    int playersInRoom() const { return m_playersInRoom; }
    ShotClock* shotClock() const { return m_shotClock; }

private:
    ShotClock* m_shotClock = nullptr;
    int m_playersInRoom = 0;
};

}  // namespace Alleycraft
