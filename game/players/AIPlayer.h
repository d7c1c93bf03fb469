#pragma once
// The computer opponent: when its turn comes it waits, then throws. On an oiled lane (a LaneOil in
// the scene) it bowls as a real bowler does: its first ball is a hook planned on the lane's oil as
// it is now (LaneAim) to arrive in the pocket, its spare ball a straight one from across the lane at
// the front of what stands; its release then strays by its bowler's errors, so difficulty is how
// well it repeats. As the oil wears it moves in to keep its hook on the lane. Without oil it launches
// with a random strength and a small random yaw around the way its object faces. The template it is
// spawned from (one per difficulty) sets both.
//
// Its waits follow the lane's pace: at the stored "Pace" Quick, or once a tap hurries it (HurryTap),
// it waits quickWaitTime before a ball and QUICK_SECOND_BALL_WAIT more before a second one; at the
// classic pace aiWaitTime and 1.25 s.

#include <vector>

#include "engine/core/Routine.h"
#include "game/lane/Ball.h"
#include "game/players/BasePlayer.h"

namespace Alleycraft {

class Pin;

/// How a computer bowler releases the ball and how far it strays (standard deviations).
struct AIBowler {
    float mph = 17.0f;
    float rpm = 350.0f;
    float rotation = 45.0f;    // degrees; positive hooks towards the higher boards
    float startBoard = 23.0f;  // where it stands for its first ball on fresh oil
    /// The furthest out its hook may run (board); as the track dries and the ball hooks earlier it
    /// moves in, a board at a time, until its line turns back inside this.
    float outsideBoard = 4.0f;
    float pocketBoard = 17.5f;
    float angleError = 0.3f;     // degrees
    float speedError = 0.5f;     // mph
    float rotationError = 5.0f;  // degrees
    float boardError = 0.5f;     // boards
};
class AIPlayer : public BasePlayer {
public:
    /// Bounds of the random throw strength (multiplied by power).
    float minPower = 0.25f;
    float maxPower = 1000.0f;
    /// Seconds the opponent waits before each throw (game time).
    float aiWaitTime = 1.0f;
    /// The same at the quick pace.
    float quickWaitTime = 0.5f;
    /// The further wait before the second ball of a turn, at the classic and at the quick pace.
    static constexpr float SECOND_BALL_WAIT = 1.25f;
    static constexpr float QUICK_SECOND_BALL_WAIT = 0.2f;
    /// Its bowling on an oiled lane.
    AIBowler bowler;

    /// Collects the pins present in the scene.
    void onCreate() override;
    /// Starts the timed throw when the throw is open, it is this player's turn and the match is on.
    void update() override;

    /// The timed throw: wait, draw a strength, on a second ball wait 1.25 s more, then launch.
    engine::Routine fireBallIE();
    /// Turns the wait under way, and the rest of this throw's, to the quick timings: a wait whose
    /// quick length has already passed ends at once.
    void hurry();
    /// It is waiting to throw.
    bool waiting() const;
    /// This throw's waits run at the quick timings.
    bool quick() const { return m_quick; }
    /// Stores the x of the pin nearest to this object in m_targetX (earlier pins win ties).
    void findClosestPin();

    /// x of the nearest pin found by the last findClosestPin, world units.
    float targetX() const { return m_targetX; }
    const std::vector<Pin*>& pins() const { return m_pins; }

    /// The release it means for the next ball, before its errors: start board, angle, speed (m/s)
    /// and spin; `spare` aims at the standing pins' front instead of the pocket.
    struct Plan {
        float board = 20.0f, angle = 0.0f, speed = 7.6f, target = 17.5f;
        BallSpin spin;
    };
    Plan plan(bool spare) const;

private:
    /// Throws the planned ball with this bowler's errors; false without a lane's oil.
    bool bowlOnOil(bool spare);
    float gaussian(float sigma);
    /// Whether the wait begun at `m_waitStart`, `classic` s long or `quickSeconds` once the throw
    /// runs quick, has passed.
    bool waited(float classic, float quickSeconds) const;

    double m_waitStart = 0.0;  // game time the wait under way began
    bool m_quick = false;      // this throw's waits are the quick ones
    bool m_waiting = false;    // in one of its waits

    std::vector<Pin*> m_pins;
    float m_targetX = 0.0f;
};

}  // namespace Alleycraft
