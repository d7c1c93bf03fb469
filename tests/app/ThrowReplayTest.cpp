// The strike's replay in a seeded autoplay match: the kept poses are the poses the ball and pins
// really took, frame by frame; every strike of the person (and none of the computer's) is shown again
// by stand-ins taking those poses at half speed, from the replay's own camera; afterwards the real
// ball, pins and camera are back.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/Autoplay.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/camera/ThrowReplay.h"
#include "game/lane/Ball.h"
#include "game/scenes/GameContent.h"
#include "game/ui/TouchButton2.h"

namespace {

bool samePose(const engine::GameObject& o, const Alleycraft::ReplayPose& p) {
    const engine::Vec3 d = o.transform().position() - p.position;
    const engine::Quat q = o.transform().rotation();
    return d.length() < 1e-5f && std::abs(q.x - p.rotation.x) + std::abs(q.y - p.rotation.y) +
                                         std::abs(q.z - p.rotation.z) + std::abs(q.w - p.rotation.w) <
                                     1e-5f;
}

// A seeded match of the person against the computer, as `--autoplay --seed 4 --opponent computer`
// plays it: the person bowls strikes in it.
class ThrowReplayMatch : public ::testing::Test {
protected:
    ThrowReplayMatch() : engine(platform) {
        engine::Log::setEchoToStderr(false);
        engine.random().seed(4);
        Alleycraft::registerGameContent(engine);
        setup.opponent = 1;
        setup.botSeed = app::botSeedFor(4);
    }
    ~ThrowReplayMatch() override { engine::Log::setEchoToStderr(true); }

    engine::HeadlessPlatform platform;
    engine::Engine engine;
    app::AutoplaySetup setup;
};

TEST_F(ThrowReplayMatch, ShowsEachStrikeOfThePersonAgainFromTheKeptPosesAtHalfSpeed) {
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
            ASSERT_NE(replay->keysPanel, nullptr);  // a desktop's
            EXPECT_FALSE(replay->keysPanel->activeSelf()) << "the keys panel gives the replay its corner";
            ++shownFrames;
        } else if (wasPlaying) {
            EXPECT_EQ(engine::Camera::main(engine)->gameObject().name(), "Main Camera");
            EXPECT_TRUE(replay->keysPanel->activeSelf()) << "and takes it back afterwards";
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
    ASSERT_TRUE(report.finished) << report.failure;

    int humanStrikes = 0;  // the person's X boxes on the sheet
    for (const auto& frame : report.players[0].marks)
        for (const std::string& box : frame) humanStrikes += box == "X";
    ASSERT_GT(humanStrikes, 0) << "the seed gives the person a strike";
    EXPECT_EQ(replays, humanStrikes);
    EXPECT_NEAR(shownFrames, replays * 3 * 60, replays * 2) << "about three seconds each";
    EXPECT_GT(keptChecked, 100);
}

bool sameFrame(const Alleycraft::ReplayFrame& a, const Alleycraft::ReplayFrame& b) {
    if (a.time != b.time || a.ball.position != b.ball.position) return false;
    for (size_t i = 0; i < a.pins.size(); ++i)
        if (a.pins[i].position != b.pins[i].position) return false;
    return true;
}

// The results panel's Best Ball: of the person's balls, the one that knocked the most pins (among
// equals the most pin action) is kept, as the poses recorded while it was bowled and no more than its
// shown stretch; a tap on the button shows exactly those poses at half speed with the panel (and a desktop's keys
// panel) hidden, and a tap during it ends it.
TEST_F(ThrowReplayMatch, TheResultsPanelShowsTheMatchsBestBallOfThePersonFromItsKeptPoses) {
    setup.holdResults = true;
    setup.frameLimit = 60 * 1000;  // far past the match: the test ends the hold itself

    struct Kept {
        int pins;
        float action;
    };
    std::vector<Kept> personsBalls;  // each of the person's scored balls, as the replay valued it
    size_t lastSize = 0;
    double lastFrom = -1.0;
    engine::Vec3 lastStart;
    std::vector<Alleycraft::ReplayFrame> bestSeen;  // the best clip, checked against its throw when kept
    // 0 the match, 1 Best Ball pressed, 2 its showing, 3 pressed again, 4 the second showing, 5 done.
    int phase = 0, shownFull = 0, shownAfterSkip = 0;
    long long pressedAt = 0;
    engine::Vec2 pressedWhere;
    setup.beforeFrame = [&](long long n) {
        auto* replay = engine.findObjectOfType<Alleycraft::ThrowReplay>();
        if (!replay) return;
        const Alleycraft::ReplayClip& last = replay->lastThrow();
        if (!last.empty() && (last.frames.size() != lastSize || last.from != lastFrom ||
                              last.frames.front().ball.position != lastStart)) {
            // A newly scored ball of the person: its clip is a stretch of the throw just recorded.
            lastSize = last.frames.size();
            lastFrom = last.from;
            lastStart = last.frames.front().ball.position;
            EXPECT_EQ(last.player, 0) << "the computer's balls are never kept";
            personsBalls.push_back({last.pins, last.pinAction});
            const auto& rec = replay->recording();
            auto at = std::find_if(rec.begin(), rec.end(),
                                   [&](const Alleycraft::ReplayFrame& f) { return sameFrame(f, last.frames.front()); });
            ASSERT_NE(at, rec.end());
            ASSERT_LE(last.frames.size(), static_cast<size_t>(rec.end() - at));
            for (size_t i = 0; i < last.frames.size(); ++i) EXPECT_TRUE(sameFrame(last.frames[i], at[i]));
            // Only the shown stretch is kept: 1.5 recorded seconds, not the whole throw.
            EXPECT_LE(last.frames.size(), 95u);
            EXPECT_LT(last.frames.size(), rec.size());
        }
        // Before the scene's first frame nothing has started, nor hidden the results yet.
        const Alleycraft::TouchButton2* button =
            n > 0 ? Alleycraft::TouchButton2::findOnScreen(engine, "Best Ball") : nullptr;
        const engine::GameObject* panel = replay->resultsPanel;
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(replay->keysPanel, nullptr);  // a desktop's
        auto press = [&](engine::Vec2 at) {
            platform.scripted().press(at);
            pressedWhere = at;
            pressedAt = n;
            ++phase;
        };
        if (n == pressedAt + 1) platform.scripted().release(pressedWhere);
        switch (phase) {
            case 0:
            case 2:
                if (phase == 2 && !replay->playing()) {
                    if (!button) break;
                    EXPECT_TRUE(panel->activeSelf()) << "the panel is back";
                } else if (phase == 2 || !button) {
                    break;
                }
                if (phase == 0) bestSeen = replay->bestBall().frames;
                press(button->zoneCentre());
                break;
            case 1:
            case 3:
                if (replay->playing()) {
                    ++phase;
                } else if (n > pressedAt + 60) {
                    ADD_FAILURE() << "the tap on Best Ball showed nothing";
                    phase = 5;
                }
                break;
            case 4:
                if (!replay->playing()) {
                    EXPECT_TRUE(panel->activeSelf()) << "the panel is back";
                    EXPECT_TRUE(replay->resultsCanvas->enabled());
                    EXPECT_TRUE(replay->keysPanel->activeSelf());
                    phase = 5;
                }
                break;
            default:
                break;
        }
        if (replay->playing() && (phase == 2 || phase == 4)) {
            EXPECT_FALSE(panel->activeSelf()) << "the results panel is out of the way";
            EXPECT_FALSE(replay->resultsCanvas->enabled()) << "and so is the whole sheet";
            EXPECT_FALSE(replay->keysPanel->activeSelf()) << "and the keys panel, still sliding away";
            const Alleycraft::ReplayFrame& f = replay->bestBall().frameAt(replay->shownTime());
            EXPECT_TRUE(samePose(*replay->ballStandIn(), f.ball));
            for (int p = 1; p <= 10; ++p)
                EXPECT_TRUE(samePose(*replay->pinStandIn(p), f.pins[static_cast<size_t>(p - 1)]));
            ++(phase == 2 ? shownFull : shownAfterSkip);
            if (phase == 4 && shownAfterSkip == 30) {
                // The second showing is ended by a tap half a second in.
                press({10.0f, 10.0f});
                phase = 4;
            }
        }
        if (phase == 5) engine.quit();
    };
    const app::AutoplayReport report = app::runAutoplay(engine, platform, setup);
    ASSERT_TRUE(report.finished) << report.failure;
    ASSERT_EQ(phase, 5) << "both showings ran";

    // Every ball of the person was valued; the kept one knocked the most pins, the most action among those.
    int personsScored = 0;
    for (const app::ScoredBall& b : report.balls) personsScored += b.player == 0;
    EXPECT_EQ(static_cast<int>(personsBalls.size()), personsScored);
    const Alleycraft::ReplayClip& best = engine.findObjectOfType<Alleycraft::ThrowReplay>()->bestBall();
    for (const Kept& k : personsBalls) {
        EXPECT_LE(k.pins, best.pins);
        if (k.pins == best.pins) {
            EXPECT_LE(k.action, best.pinAction);
        }
    }
    EXPECT_EQ(best.pins, 10) << "the seed gives the person strikes";
    ASSERT_EQ(best.frames.size(), bestSeen.size());
    for (size_t i = 0; i < best.frames.size(); ++i) EXPECT_TRUE(sameFrame(best.frames[i], bestSeen[i]));
    EXPECT_NEAR(shownFull, 3 * 60, 2) << "about three seconds";
    EXPECT_EQ(shownAfterSkip, 30) << "the tap ended it at once";
}

}  // namespace
