#include "game/core/GameScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/BaseGameManager.h"
#include "game/core/TenPin.h"
#include "game/scoring/PlayerScore.h"
#include "game/scoring/Scoreboard.h"

namespace Alleycraft {

namespace {
constexpr float WAIT_AFTER_SCORE = 2.0f;  // seconds: setScore -> sweepPins
constexpr float WAIT_AFTER_SWEEP = 2.0f;  // seconds: sweepPins -> fadeOut
constexpr float WAIT_AFTER_FADE = 2.5f;   // seconds: fadeOut -> fadeIn and the rack
}  // namespace

GameScript::GameScript() {
    subscribeWhileEnabled<BaseGameManager::OnBallHitBowlingPit>(&GameScript::onBallHitBowlingPit);
    subscribeWhileEnabled<BaseGameManager::OnPinDown>(&GameScript::onPinDown);
    subscribeWhileEnabled<BaseGameManager::OnGutterBall>(&GameScript::onGutterBall);
    subscribeWhileEnabled<BaseGameManager::OnGameOver>(&GameScript::onGameOver);
}

void GameScript::onStart() {
    MAX_NOM_FRAMES = nomFrames;
    m_scoreboard = engine().findObjectOfType<Scoreboard>();
}

void GameScript::onBallHitBowlingPit(const std::string& id) {
    // Other triggers (the slow zone) share the event; a ball bouncing in the pit must not start two resets.
    if (id.find("Pit") == std::string::npos || !m_canReset || m_gameover) return;
    m_canReset = false;
    startRoutine(resetPins());
}

void GameScript::onPinDown() { m_score += 1; }
void GameScript::onGutterBall() { m_gutterBall = true; }
void GameScript::onGameOver(bool) { m_gameover = true; }

engine::Routine GameScript::resetPins() {
    // Late pins still count for this ball.
    co_await engine::waitSeconds(timeToWaitBeforeResettingPins + 1.0f);
    handleDebugScore();
    m_throw += 1;
    startRoutine(resetPins2());
}

engine::Routine GameScript::resetPins2() {
    BaseGameManager::setPins(true);
    if (m_throw == 1) m_prevScore = m_score;
    if (!m_gameover) BaseGameManager::setScore(m_frame, m_throw, m_score, m_gutterBall, m_currentTurn);
    co_await engine::waitSeconds(WAIT_AFTER_SCORE);

    BaseGameManager::sweepPins();
    co_await engine::waitSeconds(WAIT_AFTER_SWEEP);

    BaseGameManager::fadeOut();
    co_await engine::waitSeconds(WAIT_AFTER_FADE);

    BaseGameManager::fadeIn();
    handleDebugScore();
    m_gutterBall = false;
    if (!m_gameover) {
        if (m_frame == MAX_NOM_FRAMES) {
            handleFinalThrow();
            if (!m_gameover && m_scoreboard) {
                PlayerScore* keeper = m_scoreboard->getPlayerScore(m_currentTurn);
                if (keeper && keeper->hasPerfectGame()) doGameOver();
            }
        } else if (m_throw == 2) {
            handleThrow2();
            nextTurn();
        } else if (m_throw == 1) {
            handleThrow1();
        }
        BaseGameManager::setPins(false);
        BaseGameManager::resetPlayer(m_currentTurn);
        showFrame();
    }
    m_canReset = true;
}

void GameScript::handleThrow1() {
    if (m_score == ALL_PINS) {
        m_throw = 0;
        m_frame += 1;
        nextTurn();
        BaseGameManager::resetPins();
    } else {
        BaseGameManager::removePins();
    }
    m_score = 0;
}

void GameScript::handleThrow2() {
    m_throw = 0;
    m_frame += 1;
    BaseGameManager::resetPins();
    m_score = 0;
}

void GameScript::handleFinalThrow() {
    int combined = 0;
    if (m_throw == 1) {
        if (m_score == ALL_PINS)
            BaseGameManager::resetPins();
        else
            BaseGameManager::removePins();
    }
    if (m_throw == 2) {
        combined = m_prevScore + m_score;
        engine::Log::info("throw " + std::to_string(m_throw) + " m_score " + std::to_string(m_score) +
                          " + comboSccore" + std::to_string(combined) + " m_prevScore " + std::to_string(m_prevScore));
        // A strike or a spare earns a third ball. After a first-ball strike the second ball was
        // bowled at a fresh rack: unless it took all ten, the third is bowled at what it left.
        if (m_prevScore == ALL_PINS) {
            if (m_score == ALL_PINS)
                BaseGameManager::resetPins();
            else
                BaseGameManager::removePins();
        } else if (m_score == ALL_PINS || combined == ALL_PINS) {
            BaseGameManager::resetPins();
        } else {
            doGameOver();
        }
    }
    if (m_throw == 3) doGameOver();
    m_score = 0;
}

void GameScript::doGameOver() {
    engine::Log::info("doGameOver" + std::to_string(m_currentTurn));
    if (nomPlayers == 1) {
        BaseGameManager::gameover(true);
        return;
    }
    m_frame += 1;
    BaseGameManager::resetPins();
    nextTurn();
}

void GameScript::nextTurn() {
    m_currentTurn += 1;
    int t = m_currentTurn;
    if (nomPlayers >= 2 && t != nomPlayers) {
        // The next player bowls the same frame: undo the advance the previous player's frame end made.
        m_score = 0;
        m_prevScore = 0;
        m_throw = 0;
        m_frame -= 1;
    }
    if (t >= nomPlayers) {
        if (m_frame > MAX_NOM_FRAMES) BaseGameManager::gameover(true);
        m_currentTurn = 0;
        t = 0;
    }
    BaseGameManager::playersTurn(t);
}

void GameScript::showFrame() {
    if (m_gameover) return;
    BaseGameManager::showTitleCard("Frame " + std::to_string(m_frame + 1) + " throw " + std::to_string(m_throw + 1));
}

void GameScript::handleDebugScore() {
    if (testPerfectGame) m_score = ALL_PINS;
}

void GameScript::resetPinsRPC(int score) { _resetPins(score); }

void GameScript::_resetPins(int score) {
    if (!m_canReset || m_gameover) return;
    m_canReset = false;
    m_score = score;
    m_throw += 1;
    startRoutine(resetPins2());
}

}  // namespace Alleycraft
