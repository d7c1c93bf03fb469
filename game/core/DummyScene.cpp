#include "game/core/DummyScene.h"

#include "game/core/BaseGameManager.h"
#include "game/rules/Match.h"

namespace Alleycraft {

DummyScene::DummyScene() : LaneFlow(rules::Lane::Practice) {
    subscribeWhileEnabled<BaseGameManager::OnBallHitBowlingPit>(&DummyScene::onBallHitBowlingPit);
    subscribeWhileEnabled<BaseGameManager::OnPinDown>(&DummyScene::onPinDown);
}

void DummyScene::onBallHitBowlingPit(const std::string& id) {
    if (!rules::isPitTrigger(id) || !m_isClear) return;
    m_isClear = false;
    startCycle();
}

void DummyScene::onPinDown() { m_score += 1; }

void DummyScene::laneStep(rules::LaneAction action) {
    switch (action) {
        case rules::LaneAction::Lift:
            BaseGameManager::setPins(true);
            break;
        case rules::LaneAction::Sweep:
            BaseGameManager::sweepPins();
            break;
        case rules::LaneAction::FadeOut:
            break;  // nothing fades without a match
        case rules::LaneAction::Rack: {
            const rules::PracticeNext next = rules::practiceAfterBall(m_throw, m_score);
            if (next.rack == rules::Step::Kind::ResetPins)
                BaseGameManager::resetPins();
            else
                BaseGameManager::removePins();
            m_score = 0;
            m_throw = next.nextThrow;
            BaseGameManager::resetPlayer(0);
            m_isClear = true;
            break;
        }
    }
}

}  // namespace Alleycraft
