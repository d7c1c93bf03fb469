#pragma once
// Whose ball it is: whenever a ball is made ready (a turn begins, or the lane is reset for the
// next ball) a small label names the bowler ("Player 1", "Player 2", "Computer") and a compact line
// gives every player's running total. Both fade away once the ball is thrown and stay away after
// the match ends, when the score sheet and the results take over.

#include <string>

#include "game/core/HubComponent.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine
namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

namespace Alleycraft {

class BasePlayer;

class TurnIndicator : public HubComponent {
public:
    TurnIndicator();

    /// Seconds of each fade.
    float fadeTime = 0.25f;
    /// The indicator's transparency (the own object's group when left null), the bowler's name and
    /// the totals; each may be absent.
    engine::ui::CanvasGroup* canvasGroup = nullptr;
    engine::ui::Text* turnLabel = nullptr;
    engine::ui::Text* scoreLine = nullptr;

    /// The name a player goes by on screen: "Computer" for the computer opponent, otherwise
    /// "Player " and its 1-based place in the turn order.
    static std::string playerName(const BasePlayer& player);
    /// The name of the player with `playerIndex` in `engine`'s scene ("Player <n>" when there is none).
    static std::string nameOf(const engine::Engine& engine, int playerIndex);

    void onCreate() override;

    /// Hub: a turn begins with this ball.
    void onSetActiveBall(engine::Transform& ball);
    /// Hub: the balls are back at their starts: the bowler's next ball is ready.
    void onResetPlayer(int pi);
    /// Hub: the ball is on its way.
    void onFireBall();
    /// Hub: the match is over.
    void onGameOver(bool vic);

    /// The bowler named now (null before the first turn).
    const BasePlayer* bowler() const { return m_bowler; }

private:
    void showReady();
    std::string totals() const;
    const BasePlayer* m_bowler = nullptr;
    bool m_gameOver = false;
};

}  // namespace Alleycraft
