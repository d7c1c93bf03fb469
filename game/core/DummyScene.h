#pragma once
// The lane flow of a scene without a match: after every ball it lifts and sweeps the pins, then
// clears the fallen ones (a second ball follows) or sets a fresh rack (after a strike or any second
// ball), and makes player 0 ready again. No frames, scores, turns or end.
//
// Its cycle is the practice lane's column of rules::LaneCycle (game/rules/LaneCycle.h): +2 s
// setPins(true), +4.5 s sweepPins, +8 s the rack event and resetPlayer(0); at the quick pace
// (LaneFlow) the same in 2.1 s.

#include <string>

#include "engine/core/Routine.h"
#include "game/core/LaneFlow.h"
#include "game/rules/LaneCycle.h"

namespace Alleycraft {

class DummyScene : public LaneFlow {
public:
    DummyScene();

    /// Starts the reset when `id` names a pit and no reset runs.
    void onBallHitBowlingPit(const std::string& id);
    /// One more pin down.
    void onPinDown();

    // Read-only state, for tests.
    int pinCount() const { return m_score; }
    int throwCount() const { return m_throw; }
    bool isClear() const { return m_isClear; }

private:
    void laneStep(rules::LaneAction action) override;

    int m_score = 0;        // pins fallen since the count was last cleared
    int m_throw = 0;        // 0: the next ball is a first ball, 1: a second ball
    bool m_isClear = true;  // no reset runs
};

}  // namespace Alleycraft
