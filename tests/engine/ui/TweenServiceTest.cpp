// Tweens on game time: exact arrival, pausing, replacement on one property, destroyed targets.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TweenService.h"

using namespace engine;
using namespace engine::ui;

namespace {

struct TweenFixture : ::testing::Test {
    HeadlessPlatform platform;
    Engine engine{platform};
    GameObject& object = engine.createObject("Panel");
    RectTransform& rect = object.addComponent<RectTransform>();
    CanvasGroup& group = object.addComponent<CanvasGroup>();
    TweenService& service = tweens(engine);
};

}  // namespace

TEST_F(TweenFixture, ServiceIsRegisteredOnceOnFirstUse) {
    EXPECT_EQ(&tweens(engine), &service);
    installTweens(engine);
    EXPECT_EQ(engine.subsystem<TweenService>(), &service);
}

TEST_F(TweenFixture, ArrivesExactlyAfterItsDurationAndFollowsTheCurve) {
    int completions = 0;
    service.moveAnchored(rect, {0, 2000}, 1.0f, Ease::Linear, [&] { ++completions; });
    engine.advance(0.5);
    EXPECT_NEAR(rect.anchoredPosition.y, 1000.0f, 1e-2f);
    engine.advance(0.5);
    EXPECT_EQ(rect.anchoredPosition, (Vec2{0, 2000}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(service.isTweening(rect));

    service.fadeAlpha(group, 0.0f, 1.0f, Ease::InOutQuint);
    engine.advance(0.25);
    EXPECT_NEAR(group.alpha, 1.0f - 16.0f / 1024.0f, 1e-4f);
}

TEST_F(TweenFixture, StandsStillWhileTheTimeScaleIsZero) {
    service.fadeAlpha(group, 0.0f, 1.0f, Ease::Linear);
    engine.advance(0.5);
    engine.setTimeScale(0.0f);
    engine.runFrames(120);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-3f);
    engine.setTimeScale(1.0f);
    engine.advance(0.5);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
}

TEST_F(TweenFixture, NewTweenOfAPropertyReplacesTheRunningOneOnly) {
    service.moveAnchored(rect, {0, 2000}, 1.0f, Ease::Linear);
    service.fadeAlpha(group, 0.0f, 1.0f, Ease::Linear);
    engine.advance(0.5);
    rect.anchoredPosition = {};
    service.moveAnchored(rect, {0, -100}, 1.0f, Ease::Linear);  // the upward move is dropped
    engine.advance(0.5);
    EXPECT_NEAR(rect.anchoredPosition.y, -50.0f, 1e-2f);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);  // the fade was not touched
    engine.advance(0.5);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, -100.0f);
}

TEST_F(TweenFixture, ZeroDurationAppliesAtOnceAndCancelStopsWhereItIs) {
    service.moveAnchored(rect, {5, 5}, 0.0f, Ease::OutElastic);
    EXPECT_EQ(rect.anchoredPosition, (Vec2{5, 5}));
    TweenId id = service.fadeAlpha(group, 0.0f, 1.0f, Ease::Linear);
    engine.advance(0.5);
    service.cancel(id);
    engine.advance(1.0);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-3f);
}

TEST_F(TweenFixture, TweensOfADestroyedTargetAreDropped) {
    service.moveAnchored(rect, {0, 100}, 1.0f, Ease::Linear);
    int completions = 0;
    service.value(
        group, 0.0f, 1.0f, 1.0f, Ease::Linear, [](float) {}, [&] { ++completions; });
    engine.destroy(object);
    engine.runFrame();
    EXPECT_EQ(service.count(), 0);
    engine.advance(2.0);
    EXPECT_EQ(completions, 0);
}
