// The frame limiter's schedule: periods kept, late frames not rushed.

#if ALLEYCRAFT_HAVE_SDL

#include <gtest/gtest.h>

#include "engine/platform/sdl/FrameLimiter.h"

using engine::FrameLimiter;

TEST(FrameLimiter, OffNeverWaits) {
    FrameLimiter l;
    EXPECT_EQ(l.waitTime(0.0), 0.0);
    EXPECT_EQ(l.waitTime(0.001), 0.0);
}

TEST(FrameLimiter, HoldsFramesToThePeriod) {
    FrameLimiter l;
    l.setTargetRate(50);                          // 20 ms
    EXPECT_EQ(l.waitTime(1.000), 0.0);            // the schedule starts here
    EXPECT_NEAR(l.waitTime(1.005), 0.015, 1e-9);  // a 5 ms frame waits out its period
    EXPECT_NEAR(l.waitTime(1.025), 0.015, 1e-9);  // that frame began at 1.020; the next is due at 1.040
}

TEST(FrameLimiter, AFrameLateByLessThanAPeriodDoesNotWait) {
    FrameLimiter l;
    l.setTargetRate(50);
    l.waitTime(1.000);
    EXPECT_EQ(l.waitTime(1.030), 0.0);            // due at 1.020
    EXPECT_NEAR(l.waitTime(1.035), 0.005, 1e-9);  // and the one after is due at 1.040
}

TEST(FrameLimiter, AFrameAWholePeriodLateRestartsTheSchedule) {
    FrameLimiter l;
    l.setTargetRate(50);
    l.waitTime(1.000);
    EXPECT_EQ(l.waitTime(1.500), 0.0);
    EXPECT_NEAR(l.waitTime(1.510), 0.010, 1e-9);  // due 20 ms after the restart, not at 1.040
}

#endif
