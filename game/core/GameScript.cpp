#include "game/core/GameScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/BaseGameManager.h"
#include "game/players/AIPlayer.h"
#include "game/rules/TenPin.h"
#include "game/scoring/PlayerScore.h"
#include "game/scoring/Scoreboard.h"
#include "game/ui/AdPacing.h"

namespace Alleycraft {

GameScript::GameScript() : LaneFlow(rules::Lane::Match) {
    subscribeWhileEnabled<BaseGameManager::OnBallHitBowlingPit>(&GameScript::onBallHitBowlingPit);
    subscribeWhileEnabled<BaseGameManager::OnPinDown>(&GameScript::onPinDown);
    subscribeWhileEnabled<BaseGameManager::OnGutterBall>(&GameScript::onGutterBall);
    subscribeWhileEnabled<BaseGameManager::OnGameOver>(&GameScript::onGameOver);
}

void GameScript::onStart() {
    MAX_NOM_FRAMES = nomFrames;
    m_scoreboard = engine().findObjectOfType<Scoreboard>();
    // Full-screen advertisements wait for the run's first match, and count their pause from it.
    AdPacing::of(engine()).matchBegun(time().time());
    // The first ball is announced like every later one.
    showFrame();
}

void GameScript::onBallHitBowlingPit(const std::string& id) {
    // A ball bouncing in the pit must not start two resets.
    if (!rules::isPitTrigger(id) || !m_canReset || m_gameover) return;
    m_canReset = false;
    m_countPending = true;
    startCycle();
}

void GameScript::onPinDown() { m_match.pinDown(); }
void GameScript::onGutterBall() { m_gutterBall = true; }
void GameScript::onGameOver(bool) { m_gameover = true; }

float GameScript::classicWait(size_t step) const {
    // Late pins still count for this ball.
    return step == 0 ? timeToWaitBeforeResettingPins + 1.0f : LaneFlow::classicWait(step);
}

bool GameScript::quickTurn() const {
    for (const AIPlayer* ai : engine().findObjectsOfType<AIPlayer>())
        if (ai->playerIndex == m_match.player()) return true;
    return false;
}

void GameScript::laneStep(rules::LaneAction action) {
    switch (action) {
        case rules::LaneAction::Lift:
            if (m_countPending) {
                m_countPending = false;
                handleDebugScore();
                m_match.countBall();
            }
            BaseGameManager::setPins(true);
            if (!m_gameover)
                BaseGameManager::setScore(m_match.frame(), m_match.ball(), m_match.pins(), m_gutterBall,
                                          m_match.player());
            break;
        case rules::LaneAction::Sweep:
            BaseGameManager::sweepPins();
            break;
        case rules::LaneAction::FadeOut:
            BaseGameManager::fadeOut();
            break;
        case rules::LaneAction::Rack:
            endOfCycle();
            break;
    }
}

void GameScript::endOfCycle() {
    BaseGameManager::fadeIn();
    handleDebugScore();
    m_gutterBall = false;
    if (!m_gameover) {
        play(m_match.afterBall(shape(), [this](int player) { return hasPerfectGame(player); }));
        BaseGameManager::setPins(false);
        BaseGameManager::resetPlayer(m_match.player());
        showFrame();
    }
    m_canReset = true;
}

bool GameScript::hasPerfectGame(int player) const {
    if (!m_scoreboard) return false;
    const PlayerScore* keeper = m_scoreboard->getPlayerScore(player);
    return keeper && keeper->hasPerfectGame();
}

void GameScript::play(const rules::Steps& steps) {
    for (const rules::Step& s : steps) switch (s.kind) {
            case rules::Step::Kind::RemovePins:
                BaseGameManager::removePins();
                break;
            case rules::Step::Kind::ResetPins:
                BaseGameManager::resetPins();
                break;
            case rules::Step::Kind::PlayersTurn:
                BaseGameManager::playersTurn(s.player);
                break;
            case rules::Step::Kind::GameOver:
                BaseGameManager::gameover(true);
                break;
            case rules::Step::Kind::Log:
                engine::Log::info(s.line);
                break;
        }
}

void GameScript::handleThrow1() { play(m_match.handleThrow1(shape())); }
void GameScript::handleThrow2() { play(m_match.handleThrow2()); }
void GameScript::handleFinalThrow() { play(m_match.handleFinalThrow(shape())); }
void GameScript::doGameOver() { play(m_match.doGameOver(shape())); }
void GameScript::nextTurn() { play(m_match.nextTurn(shape())); }

void GameScript::showFrame() {
    if (m_gameover) return;
    BaseGameManager::showTitleCard(m_match.nextBallTitle());
}

void GameScript::handleDebugScore() {
    if (testPerfectGame) m_match.setPins(rules::ALL_PINS);
}

void GameScript::resetPinsRPC(int score) { _resetPins(score); }

void GameScript::_resetPins(int score) {
    if (!m_canReset || m_gameover) return;
    m_canReset = false;
    m_match.setPins(score);
    m_match.countBall();
    startCycle(false);
}

}  // namespace Alleycraft
