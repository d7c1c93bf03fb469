#pragma once
// Switches on the menu scene's connection manager, once per run: the first menu load records the
// manager it switched on, so a reloaded menu leaves its own copy switched off and exactly one manager
// hears `connect`.

#include "engine/core/Component.h"

namespace Alleycraft {

class ConnectManager;

class ConnectEnabler : public engine::Component {
public:
    /// The connection manager that has been switched on, or null before the first menu load.
    static inline ConnectManager* K_CONNECT_MANAGER = nullptr;

    /// The (switched-off) manager placed in the same menu scene; set by the scene.
    ConnectManager* connectManger = nullptr;

    /// Switches connectManger's object on and records it, unless a manager is already recorded.
    void onStart() override;
};

}  // namespace Alleycraft
