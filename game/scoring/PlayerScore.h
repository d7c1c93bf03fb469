#pragma once
// One player's score keeper: the pins of every ball in throw order, and running totals by the
// ten-pin rules of rules::scoreSheet (game/rules/Scoring.h). Totals are recomputed from the first
// ball on every request; balls not thrown yet count 0.

#include <map>
#include <vector>

#include "engine/core/Component.h"

namespace Alleycraft {

class PlayerScore : public engine::Component {
public:
    /// Roll cursor while a total is computed: index in the rolls of the first ball of the frame scored.
    int currentRoll = 0;
    /// Running sum while a total is computed, pins.
    int score = 0;

    /// Records one ball of `score` pins (0..10) for frame `frameIndex` (from 0); call in throw order.
    void addScore(int score, int frameIndex);
    /// Running total of frames 0..`index`, pins; also raises the best total and the perfect-game flag.
    /// A frame without a recorded ball counts the balls of the frames before it.
    int getScoreForFrame(int index);
    /// Highest total computed so far, pins.
    int getScore() const { return m_score; }
    /// True once a computed total reached 300.
    bool hasPerfectGame() const { return m_perfectGame; }

    /// Pins of every ball recorded, in throw order.
    const std::vector<int>& rolls() const { return m_rolls; }

private:
    std::map<int, int> m_rollFrameCount;  // frame -> number of rolls right after its latest ball
    std::vector<int> m_rolls;
    bool m_perfectGame = false;
    int m_score = 0;
};

}  // namespace Alleycraft
