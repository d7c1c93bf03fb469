#include "Match.h"

#include <algorithm>
#include <utility>

namespace Alleycraft::rules {

namespace {
Step step(Step::Kind kind, int player = 0, std::string line = {}) { return Step{kind, player, std::move(line)}; }

bool ends(const Steps& steps) {
    return std::any_of(steps.begin(), steps.end(), [](const Step& s) { return s.kind == Step::Kind::GameOver; });
}
}  // namespace

void Match::countBall() {
    m_throw += 1;
    if (m_throw == 1) m_prevScore = m_score;
}

Steps Match::afterBall(const MatchShape& shape, const PerfectGame& perfectGame) {
    Steps out;
    if (m_frame == shape.lastFrame) {
        finalThrow(shape, out);
        // Asked of the player as the last frame's handling left the turn.
        if (!ends(out) && perfectGame && perfectGame(m_currentTurn)) gameOver(shape, out);
    } else if (m_throw == 2) {
        throw2(out);
        turn(shape, out);
    } else if (m_throw == 1) {
        throw1(shape, out);
    }
    return out;
}

namespace {
// The public operations each return the steps of one private one.
template <class Rule>
Steps collect(Rule rule) {
    Steps out;
    rule(out);
    return out;
}
}  // namespace

Steps Match::handleThrow1(const MatchShape& shape) {
    return collect([&](Steps& out) { throw1(shape, out); });
}
Steps Match::handleThrow2() {
    return collect([&](Steps& out) { throw2(out); });
}
Steps Match::handleFinalThrow(const MatchShape& shape) {
    return collect([&](Steps& out) { finalThrow(shape, out); });
}
Steps Match::doGameOver(const MatchShape& shape) {
    return collect([&](Steps& out) { gameOver(shape, out); });
}
Steps Match::nextTurn(const MatchShape& shape) {
    return collect([&](Steps& out) { turn(shape, out); });
}

void Match::throw1(const MatchShape& shape, Steps& out) {
    if (m_score == ALL_PINS) {
        m_throw = 0;
        m_frame += 1;
        turn(shape, out);
        out.push_back(step(Step::Kind::ResetPins));
    } else {
        out.push_back(step(Step::Kind::RemovePins));
    }
    m_score = 0;
}

void Match::throw2(Steps& out) {
    m_throw = 0;
    m_frame += 1;
    out.push_back(step(Step::Kind::ResetPins));
    m_score = 0;
}

void Match::finalThrow(const MatchShape& shape, Steps& out) {
    if (m_throw == 1) out.push_back(step(m_score == ALL_PINS ? Step::Kind::ResetPins : Step::Kind::RemovePins));
    if (m_throw == 2) {
        const int combined = m_prevScore + m_score;
        out.push_back(step(Step::Kind::Log, 0,
                           "throw " + std::to_string(m_throw) + " m_score " + std::to_string(m_score) +
                               " + comboSccore" + std::to_string(combined) + " m_prevScore " +
                               std::to_string(m_prevScore)));
        // A strike or a spare earns a third ball. After a first-ball strike the second ball was
        // bowled at a fresh rack: unless it took all ten, the third is bowled at what it left.
        if (m_prevScore == ALL_PINS)
            out.push_back(step(m_score == ALL_PINS ? Step::Kind::ResetPins : Step::Kind::RemovePins));
        else if (m_score == ALL_PINS || combined == ALL_PINS)
            out.push_back(step(Step::Kind::ResetPins));
        else
            gameOver(shape, out);
    }
    if (m_throw == 3) gameOver(shape, out);
    m_score = 0;
}

void Match::gameOver(const MatchShape& shape, Steps& out) {
    out.push_back(step(Step::Kind::Log, 0, "doGameOver" + std::to_string(m_currentTurn)));
    if (shape.players == 1) {
        out.push_back(step(Step::Kind::GameOver));
        return;
    }
    m_frame += 1;
    out.push_back(step(Step::Kind::ResetPins));
    turn(shape, out);
}

void Match::turn(const MatchShape& shape, Steps& out) {
    m_currentTurn += 1;
    int t = m_currentTurn;
    if (shape.players >= 2 && t != shape.players) {
        // The next player bowls the same frame: undo the advance the previous player's frame end made.
        m_score = 0;
        m_prevScore = 0;
        m_throw = 0;
        m_frame -= 1;
    }
    if (t >= shape.players) {
        if (m_frame > shape.lastFrame) out.push_back(step(Step::Kind::GameOver));
        m_currentTurn = 0;
        t = 0;
    }
    out.push_back(step(Step::Kind::PlayersTurn, t));
}

std::string Match::nextBallTitle() const {
    return "Frame " + std::to_string(m_frame + 1) + " throw " + std::to_string(m_throw + 1);
}

PracticeNext practiceAfterBall(int throwIndex, int pins) {
    if (pins == ALL_PINS || throwIndex == 1) return {Step::Kind::ResetPins, 0};
    return {Step::Kind::RemovePins, throwIndex + 1};
}

}  // namespace Alleycraft::rules
