#pragma once
// What every player of a match shares, human or computer: its place in the turn order, its own ball
// (a child of the player object) switched on only during its turns and announced to the camera, the
// reset after each ball, the stop at game over, and an automatic throw for a shot clock.
//
// The match flow drives players only through the hub: playersTurn, resetPlayer, gameover.

#include "game/core/HubComponent.h"
#include "game/lane/Ball.h"

namespace Alleycraft {

class BasePlayer : public HubComponent {
public:
    BasePlayer();

    /// Sideways share of a flick per rank level (humans only).
    float xScalar = 0.25f;
    /// Launch force per unit of throw speed (humans) or of strength (automatic and computer throws).
    float power = 100.0f;
    /// The player's 0-based place in the turn order (set by its template).
    int playerIndex = 0;
    /// Largest random yaw of an automatic or computer throw, degrees either way.
    float xMax = 1.0f;

    /// Finds the ball and opens the turn of player 0 on itself, without waiting for an event.
    void onStart() override;

    /// Hub: the turn passes to player `pi`; the ball is active exactly while it is this player's turn.
    virtual void onPlayerTurn(int pi);
    /// Hub: the match is over; no more throws (`vic` is ignored).
    void onGameOver(bool vic);
    /// Hub: a ball has been dealt with; every player resets, whatever `pi`.
    void onResetPlayer(int pi);
    /// Opens the throw again and puts a launched ball back at its start.
    virtual void reset();
    /// Shot clock entry point: the automatic throw, if it is this player's turn.
    void onShotExpires();
    /// The automatic throw: random strength 1000..5000 x power, yaw within xMax. Once per throw.
    void fireBall();

    Ball* ball() const { return m_ball; }
    bool fired() const { return m_fired; }
    bool myTurn() const { return m_myTurn; }
    bool gameOver() const { return m_gameOver; }
    /// Throws made in the current turn (counted by the computer opponent).
    int throwsThisTurn() const { return m_frame; }

protected:
    /// The launch speed of an automatic throw of `strength` (1000..5000), before power applies:
    /// the strength itself, unless a kind of player reads it its own way.
    virtual float automaticThrowSpeed(float strength) { return strength; }
    /// The spin of an automatic throw: none, unless a kind of player releases its own way.
    virtual BallSpin automaticThrowSpin() { return {}; }
    /// The own object's forward direction turned by a random yaw within +-xMax degrees about world up.
    engine::Vec3 randomThrowDirection();

    Ball* m_ball = nullptr;
    bool m_fired = false;     // thrown in the current throw
    bool m_gameOver = false;  // set once, never cleared
    bool m_myTurn = false;
    int m_frame = 0;  // throws in the current turn
};

}  // namespace Alleycraft
