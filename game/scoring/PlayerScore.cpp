#include "game/scoring/PlayerScore.h"

#include <algorithm>
#include <iterator>

#include "game/rules/Scoring.h"

namespace Alleycraft {

void PlayerScore::addScore(int pins, int frameIndex) {
    m_rolls.push_back(pins);
    m_rollFrameCount[frameIndex] = static_cast<int>(m_rolls.size());
}

int PlayerScore::getScoreForFrame(int index) {
    // The roll limit decides which frames count (those that begin before it), never which balls may
    // serve as a bonus. A frame nobody bowled yet takes the limit of the latest frame before it.
    int rollLimit = 0;
    if (auto it = m_rollFrameCount.upper_bound(index); it != m_rollFrameCount.begin())
        rollLimit = std::prev(it)->second;
    currentRoll = 0;
    score = 0;
    const rules::FrameScores frames = rules::frameScores(m_rolls);
    const int counted = std::min(index + 1, frames.count);
    for (int f = 0; f < counted && frames.frames[static_cast<size_t>(f)].firstRoll < rollLimit; ++f) {
        const rules::FrameScore& frame = frames.frames[static_cast<size_t>(f)];
        score = frame.total;
        currentRoll = frame.firstRoll + (m_rolls[static_cast<size_t>(frame.firstRoll)] == rules::ALL_PINS ? 1 : 2);
    }
    if (score > m_score) m_score = score;
    if (score >= rules::PERFECT_GAME) m_perfectGame = true;
    return score;
}

}  // namespace Alleycraft
