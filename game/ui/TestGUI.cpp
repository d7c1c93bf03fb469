#include "game/ui/TestGUI.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TweenService.h"
#include "game/core/GameScript.h"

namespace Alleycraft {

TestGUI::TestGUI() { subscribeWhileEnabled<BaseGameManager::OnGameOver>(&TestGUI::onGameOver); }

void TestGUI::onStart() { buttonstate = false; }

void TestGUI::onEnable() {
    HubComponent::onEnable();
    const GameScript* match = engine().findObjectOfType<GameScript>();
    if (match && match->isGameOver() && !m_heardGameOver) onGameOver(true);
}

void TestGUI::onGameOver(bool) {
    m_heardGameOver = true;
    if (!buttonstate) buttontest();
}

void TestGUI::update() {
    if (!input().getKeyDown("space")) return;
    buttontest();
    engine::Log::info("스페이스 키 누르는 중");
}

void TestGUI::buttontest() {
    if (buttonstate) {
        moveDown();
        buttonstate = false;
    } else {
        moveUp();
        buttonstate = true;
    }
}

void TestGUI::moveUp() {
    engine::ui::slideAndFade(engine::ui::tweens(engine()), canvasGroup, 1.0f, 0.0f, rectTransform, {0.0f, 0.0f, 0.0f},
                             {0.0f, -1000.0f}, fadeTime, engine::ui::Ease::InOutQuint);
}

void TestGUI::moveDown() {
    engine::ui::slideAndFade(engine::ui::tweens(engine()), canvasGroup, 0.0f, 1.0f, rectTransform,
                             {0.0f, -1200.0f, 0.0f}, {0.0f, 0.0f}, fadeTime, engine::ui::Ease::OutElastic);
}

}  // namespace Alleycraft
