// The strike's replay in a seeded autoplay match: the kept poses are the poses the ball and pins
// really took, frame by frame; every strike of the person (and none of the computer's) is shown again
// by stand-ins taking those poses at half speed, from the replay's own camera; afterwards the real
// ball, pins and camera are back.

#include <gtest/gtest.h>

#include "app/Autoplay.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/ThrowReplay.h"
#include "game/lane/Ball.h"
#include "game/scenes/GameContent.h"

namespace {

bool samePose(const engine::GameObject& o, const Alleycraft::ReplayPose& p) {
    const engine::Vec3 d = o.transform().position() - p.position;
    const engine::Quat q = o.transform().rotation();
    return d.length() < 1e-5f && std::abs(q.x - p.rotation.x) + std::abs(q.y - p.rotation.y) +
                                         std::abs(q.z - p.rotation.z) + std::abs(q.w - p.rotation.w) <
                                     1e-5f;
}

TEST(ThrowReplay, ShowsEachStrikeOfThePersonAgainFromTheKeptPosesAtHalfSpeed) {
    engine::Log::setEchoToStderr(false);
    engine::HeadlessPlatform platform;
    engine::Engine engine(platform);
    engine.random().seed(3);
    Alleycraft::registerGameContent(engine);
    app::AutoplaySetup setup;
    setup.opponent = 1;
    setup.botSeed = 3 ^ 0x9e3779b97f4a7c15ull;  // as the command line seeds it: two strikes of the person
    int replays = 0, shownFrames = 0, keptChecked = 0;
    bool wasPlaying = false;
    double lastShown = -1.0;
    setup.beforeFrame = [&](long long) {
        auto* replay = engine.findObjectOfType<Alleycraft::ThrowReplay>();
        if (!replay) return;
        if (replay->playing()) {
            if (!wasPlaying) ++replays;
            // The stand-ins take the kept frame of the time shown, and that time moves at half speed.
            const Alleycraft::ReplayFrame& f = replay->frameAt(replay->shownTime());
            EXPECT_TRUE(samePose(*replay->ballStandIn(), f.ball));
            for (int n = 1; n <= 10; ++n)
                EXPECT_TRUE(samePose(*replay->pinStandIn(n), f.pins[static_cast<size_t>(n - 1)]));
            if (wasPlaying) {
                EXPECT_NEAR(replay->shownTime() - lastShown, 0.5 / 60.0, 1e-6);
            }
            lastShown = replay->shownTime();
            EXPECT_NE(engine::Camera::main(engine)->gameObject().name(), "Main Camera");
            ++shownFrames;
        } else if (wasPlaying) {
            EXPECT_EQ(engine::Camera::main(engine)->gameObject().name(), "Main Camera");
            for (const Alleycraft::Ball* b : engine.findObjectsOfType<Alleycraft::Ball>())
                for (const engine::MeshRenderer* r : b->gameObject().getComponents<engine::MeshRenderer>())
                    EXPECT_TRUE(r->enabled());
        } else if (!replay->recording().empty()) {
            // Between frames the last kept frame is where the ball is now.
            for (const Alleycraft::Ball* b : engine.findObjectsOfType<Alleycraft::Ball>())
                if (b->gameObject().activeInHierarchy() && samePose(b->gameObject(), replay->recording().back().ball))
                    ++keptChecked;
        }
        wasPlaying = replay->playing();
    };
    const app::AutoplayReport report = app::runAutoplay(engine, platform, setup);
    engine::Log::setEchoToStderr(true);
    ASSERT_TRUE(report.finished) << report.failure;

    int humanStrikes = 0;  // the person's X boxes on the sheet
    for (const auto& frame : report.players[0].marks)
        for (const std::string& box : frame) humanStrikes += box == "X";
    ASSERT_GT(humanStrikes, 0) << "the seed gives the person a strike";
    EXPECT_EQ(replays, humanStrikes);
    EXPECT_NEAR(shownFrames, replays * 3 * 60, replays * 2) << "about three seconds each";
    EXPECT_GT(keptChecked, 100);
}

}  // namespace
