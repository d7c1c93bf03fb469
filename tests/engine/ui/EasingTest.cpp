// The easing curves: end points of every curve and the textbook values of a few.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Easing.h"

using engine::ui::Ease;
using engine::ui::evaluate;

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < engine::ui::EASE_COUNT; ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_NEAR(evaluate(e, 0.0f), 0.0f, 1e-6f) << "curve " << i;
        EXPECT_NEAR(evaluate(e, 1.0f), 1.0f, 1e-6f) << "curve " << i;
        // Progress outside 0..1 is clamped.
        EXPECT_FLOAT_EQ(evaluate(e, -0.5f), evaluate(e, 0.0f)) << "curve " << i;
        EXPECT_FLOAT_EQ(evaluate(e, 1.5f), evaluate(e, 1.0f)) << "curve " << i;
    }
}

TEST(Easing, KnownValues) {
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InOutQuint, 0.25f, 16.0f / 1024.0f},
        {Ease::InOutQuint, 0.5f, 0.5f},
        {Ease::InOutQuint, 0.75f, 1.0f - 16.0f / 1024.0f},
        {Ease::OutElastic, 0.075f, 1.0f},               // first crossing of the end value
        {Ease::OutElastic, 0.1f, 1.25f},                // 2^-1 * sin(pi/6) + 1: the first overshoot
        {Ease::OutElastic, 0.5f, 1.0f + 1.0f / 64.0f},  // 2^-5 * sin(5 pi / 6) + 1
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InExpo, 0.5f, 1.0f / 32.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(evaluate(c.ease, c.t), c.expected, 1e-5f) << "curve " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(Easing, BackAndElasticOvershootTheEnd) {
    float maxBack = 0.0f, maxElastic = 0.0f;
    for (int i = 0; i <= 100; ++i) {
        maxBack = std::max(maxBack, evaluate(Ease::OutBack, i / 100.0f));
        maxElastic = std::max(maxElastic, evaluate(Ease::OutElastic, i / 100.0f));
    }
    EXPECT_NEAR(maxBack, 1.1f, 0.01f);  // the usual 10 % overshoot
    EXPECT_GT(maxElastic, 1.2f);
}
