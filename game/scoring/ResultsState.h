#pragma once
// The game-over panel: hidden until the hub's onGameOver, then it hides the pause button, writes
// the totals and the verdict, and shows itself. Its buttons "Restart" (reload this alley) and
// "Main Menu" arrive as hub onButtonPress identifiers.
//
// Keep this component off the panel object itself: hiding the panel would switch it off.

#include <string>

#include "game/core/HubComponent.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace Alleycraft {

class ResultsState : public HubComponent {
public:
    ResultsState();

    /// The results panel; may be absent.
    engine::GameObject* gameoverPanel = nullptr;
    /// Line for the first player's total.
    engine::ui::Text* player1Label = nullptr;
    /// Line for the second player's total; hidden in a one-player game.
    engine::ui::Text* player2Label = nullptr;
    /// The verdict.
    engine::ui::Text* winnerLabel = nullptr;
    /// Beside the second player's line: "Computer" when that player is the computer opponent, and
    /// hidden otherwise; may be absent.
    engine::ui::Text* player2Caption = nullptr;
    /// The in-game pause button, hidden at game over; may be absent.
    engine::GameObject* pauseButton = nullptr;

    void onStart() override;

    /// Hub: writes the results and shows the panel (`vic` is ignored).
    void onGameOver(bool vic);
    /// Hub: "Restart" reloads the loaded scene, "Main Menu" loads "mainMenu"; others are ignored.
    void onButtonClickCBF(const std::string& buttonID);
};

}  // namespace Alleycraft
