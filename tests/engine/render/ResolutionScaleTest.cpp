// The page's drawing ratio: capped, lowered while frames run long, climbing back when they have room
// but not straight back to a ratio that was too slow.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/render/ResolutionScale.h"

using engine::ResolutionScale;

namespace {

struct Stretch {
    double seconds, interval;  // this long at this frame interval
    int hitchEvery = 0;        // > 0: every this many frames one takes `hitch` seconds instead
    double hitch = 0.0;
};

struct ScaleCase {
    const char* name;
    float deviceRatio;
    std::vector<Stretch> frames;
    float low, high;  // the ratio drawn at the end lies in [low, high]
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class DrawingRatio : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(DrawingRatio, FollowsTheFrameRate) {
    const ScaleCase& c = GetParam();
    ResolutionScale scale;
    scale.setDeviceRatio(c.deviceRatio);
    for (const Stretch& s : c.frames) {
        int n = 0;
        for (double t = 0.0; t < s.seconds; t += s.interval)
            scale.frame(s.hitchEvery > 0 && ++n % s.hitchEvery == 0 ? s.hitch : s.interval);
    }
    EXPECT_GE(scale.ratio(), c.low);
    EXPECT_LE(scale.ratio(), c.high);
}

constexpr double FAST = 1.0 / 60.0, SLOW = 1.0 / 30.0;

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawingRatio,
    ::testing::Values(ScaleCase{"ARatioThreePhoneDrawsTwo", 3.0f, {{5, FAST}}, 2.0f, 2.0f},
                      ScaleCase{"ARatioOneScreenDrawsOne", 1.0f, {{5, FAST}}, 1.0f, 1.0f},
                      ScaleCase{"SlowFramesLowerIt", 3.0f, {{0.8, SLOW}}, 1.0f, 1.75f},
                      ScaleCase{"NeverBelowOnePixelPerCssPixel", 3.0f, {{30, SLOW}}, 1.0f, 1.0f},
                      ScaleCase{"NeverBelowTheScreensOwnRatio", 0.75f, {{30, SLOW}}, 0.75f, 0.75f},
                      // Room again: a ratio that was too slow is not tried again for a while...
                      ScaleCase{"HoldsBelowARatioThatWasTooSlow", 3.0f, {{0.8, SLOW}, {10, FAST}}, 1.0f, 1.75f},
                      // ... then it climbs back to the cap.
                      ScaleCase{"ClimbsBackWhenThereIsRoom", 3.0f, {{0.8, SLOW}, {60, FAST}}, 2.0f, 2.0f},
                      // A lone long frame a second (the browser's own work, a busy machine) is no
                      // slow frame rate: fewer pixels would not shorten it.
                      ScaleCase{"AHitchASecondKeepsTheRatio", 3.0f, {{20, FAST, 60, 0.09}}, 2.0f, 2.0f},
                      ScaleCase{
                          "AHitchASecondDoesNotStopTheClimb", 3.0f, {{0.8, SLOW}, {60, FAST, 60, 0.09}}, 2.0f, 2.0f},
                      // A hidden page's pause is no slow frame.
                      ScaleCase{"LongGapsAreNotFrames", 2.0f, {{5, FAST}, {10, 2.0}, {1, FAST}}, 2.0f, 2.0f}),
    [](const auto& info) { return info.param.name; });

}  // namespace
