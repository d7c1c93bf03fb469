#pragma once
// Gives the alley's moving parts their looks as they appear: pins, the players' balls, the aiming
// markers, the pin setter's table and the sweep bar, recognised by their object names, get their
// meshes once; the main camera gets bloom and the quality switch. Racks and players are made from
// templates after the scene is built, so this looks again every frame (cheap: it only reads names).

#include <string_view>

#include "engine/core/Component.h"
#include "game/scenes/LaneMeshes.h"

namespace Alleycraft {

class AlleyDresser : public engine::Component {
public:
    /// The lane the parts belong to.
    LaneLayout lane;

    void onStart() override;
    void lateUpdate() override;

    /// Dresses every recognised object that has no mesh yet; returns how many it dressed.
    int dressNewObjects();

    /// A pin's object name: "Pin", optionally followed by a number ("Pin7", "Pin (3)", "Pin_10").
    static bool isPinName(std::string_view name);
    /// 0-based player whose ball this is, read from the names of the ball's parents
    /// ("HumanPlayer2" -> 1; a computer player plays second).
    static int playerIndexOf(const engine::GameObject& ball);

private:
    void equipCamera();
};

}  // namespace Alleycraft
