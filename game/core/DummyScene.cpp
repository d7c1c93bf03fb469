#include "game/core/DummyScene.h"

#include "game/core/BaseGameManager.h"
#include "game/core/TenPin.h"

namespace Alleycraft {

namespace {
constexpr float WAIT_FOR_PINS = 2.0f;     // seconds: pit -> lift
constexpr float WAIT_AFTER_LIFT = 2.5f;   // seconds: lift -> sweep
constexpr float WAIT_AFTER_SWEEP = 3.5f;  // seconds: sweep -> rack
}  // namespace

DummyScene::DummyScene() {
    subscribeWhileEnabled<BaseGameManager::OnBallHitBowlingPit>(&DummyScene::onBallHitBowlingPit);
    subscribeWhileEnabled<BaseGameManager::OnPinDown>(&DummyScene::onPinDown);
}

void DummyScene::onBallHitBowlingPit(const std::string& id) {
    if (id.find("Pit") == std::string::npos || !m_isClear) return;
    m_isClear = false;
    startRoutine(resetPins());
}

void DummyScene::onPinDown() { m_score += 1; }

engine::Routine DummyScene::resetPins() {
    co_await engine::waitSeconds(WAIT_FOR_PINS);
    BaseGameManager::setPins(true);
    co_await engine::waitSeconds(WAIT_AFTER_LIFT);
    BaseGameManager::sweepPins();
    co_await engine::waitSeconds(WAIT_AFTER_SWEEP);
    if (m_score == ALL_PINS || m_throw == 1) {
        m_throw = -1;  // back to a first ball below
        BaseGameManager::resetPins();
    } else {
        BaseGameManager::removePins();
    }
    m_score = 0;
    m_throw += 1;
    BaseGameManager::resetPlayer(0);
    m_isClear = true;
}

}  // namespace Alleycraft
