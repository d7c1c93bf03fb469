// How to bowl on the practice lane: in view from the start, over nothing the player needs, and gone
// for good with the first throw.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BaseGameManager.h"
#include "game/scenes/PlayHud.h"
#include "game/ui/FirstThrowTip.h"

using namespace Alleycraft;

TEST(FirstThrowTip, ShowsOnThePracticeLaneUntilTheFirstThrow) {
    engine::HeadlessPlatform platform;
    engine::Engine e{platform};
    e.addScene("practice", [](engine::Engine& engine) { buildPracticeHint(engine); });
    e.loadScene(0);
    e.runFrame();
    FirstThrowTip* tip = e.findObjectOfType<FirstThrowTip>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->canvasGroup->alpha, 1.0f);
    EXPECT_EQ(e.find("FirstThrowTipText")->getComponent<engine::ui::Text>()->text, FirstThrowTip::TEXT);
    // Clear above the refused flick's hint.
    const engine::Rect tipRect = e.find("FirstThrowTip")->getComponent<engine::ui::RectTransform>()->rect();
    const engine::Rect hintRect = e.find("ThrowHint")->getComponent<engine::ui::RectTransform>()->rect();
    EXPECT_GT(tipRect.y, hintRect.y + hintRect.height);
    e.advance(20.0);
    EXPECT_EQ(tip->canvasGroup->alpha, 1.0f);  // no throw yet: still there

    BaseGameManager::fireBall();
    e.advance(1.0);
    EXPECT_EQ(tip->canvasGroup->alpha, 0.0f);
    BaseGameManager::resetPlayer(0);
    BaseGameManager::fireBall();
    e.advance(10.0);
    EXPECT_EQ(tip->canvasGroup->alpha, 0.0f);
}
