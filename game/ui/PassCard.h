#pragma once
// Pass-and-play: when the turn passes from one human to another, a card "Player <n>, your turn"
// asks to hand over the device and holds the game (time scale 0) until it is tapped (the button
// "PassReady"). Not between a human and the computer, not at the start or after the match, and only
// where someone plays in front of the screen (never in headless runs, which play themselves).

#include <string>

#include "game/core/HubComponent.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace Alleycraft {

class PassCard : public HubComponent {
public:
    PassCard();

    /// The card, hidden until a hand-over; its title; may be absent.
    engine::GameObject* card = nullptr;
    engine::ui::Text* title = nullptr;
    /// Whether the card waits for a tap: by default, where the platform has a player in front of it.
    bool waitForTap = true;

    void onCreate() override;
    /// Keeps the game held while the card is up, whatever else resumed time meanwhile (the pause
    /// panel's Resume sets the time scale back to 1).
    void lateUpdate() override;

    /// Hub: a turn begins.
    void onPlayersTurn(int pi);
    void onGameOver(bool vic);
    void onButtonPress(const std::string& buttonID);

    bool shown() const { return m_shown; }

private:
    bool isHuman(int playerIndex) const;
    int m_turn = 0;
    bool m_shown = false;
    bool m_gameOver = false;
};

}  // namespace Alleycraft
