// The veil of the pin reset: clear until shortly before the rack changes, dark at the change, clear
// again soon after it.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/BaseGameManager.h"
#include "game/scoring/LaneFade.h"

using namespace engine;
using Alleycraft::BaseGameManager;

TEST(LaneFade, DarkAroundTheRackChangeOnlyAndAtOnceWhenTheChangeComesEarly) {
    HeadlessPlatform platform;
    Engine engine(platform);
    GameObject& veil = engine.createObject("Veil");
    auto& group = veil.addComponent<ui::CanvasGroup>();
    auto& fade = veil.addComponent<Alleycraft::LaneFade>();
    fade.darkenDelay = 1.6f;
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);

    BaseGameManager::fadeOut();
    engine.advance(1.5);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);  // the lane is still in view
    engine.advance(0.8);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    BaseGameManager::fadeIn();  // the rack changes now, in the dark
    engine.advance(0.1);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    engine.advance(0.7);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);

    // A fresh rack set before the veil has darkened (the quick pace) is hidden all the same, and the
    // late darkening of that fade-out never comes.
    BaseGameManager::fadeOut();
    engine.advance(0.2);
    BaseGameManager::fadeIn();
    BaseGameManager::resetPins();
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    engine.advance(3.0);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);

    // Between two balls of a frame at that pace the fallen pins leave from the pit: no veil at all.
    BaseGameManager::fadeOut();
    engine.advance(0.35);
    BaseGameManager::fadeIn();
    BaseGameManager::removePins();
    for (int i = 0; i < 180; ++i) {
        engine.runFrame();
        ASSERT_FLOAT_EQ(group.alpha, 0.0f) << "frame " << i;
    }
    // At the classic pace the veil has darkened before the change, for a second ball too.
    BaseGameManager::fadeOut();
    engine.advance(2.0);
    BaseGameManager::fadeIn();
    BaseGameManager::removePins();
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
}
