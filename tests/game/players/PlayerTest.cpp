// Players on a headless engine with real physics: turns, resets, flick to throw, turning the ball,
// the automatic throw and the computer's timed throws.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "game/core/BaseGameManager.h"
#include "game/core/HubComponent.h"
#include "game/lane/Ball.h"
#include "game/lane/Pin.h"
#include "game/players/AIPlayer.h"
#include "game/players/FlickScript.h"
#include "game/players/HumanPlayer.h"
#include "game/scenes/BallAsset.h"
#include "game/scenes/LaneDimensions.h"
#include "game/scenes/PinAsset.h"
#include "game/ui/ThrowHint.h"

using namespace engine;
using namespace Alleycraft;

namespace {

// Counts launches and remembers the balls announced to the camera.
struct HubLog {
    int launches = 0;
    std::vector<Transform*> activeBalls;
    void onFireBall() { ++launches; }
    void onSetActiveBall(Transform& t) { activeBalls.push_back(&t); }
    Alleycraft::HubSubscriptions hub;
    HubLog() {
        hub.add<BaseGameManager::OnFireBall>(this, &HubLog::onFireBall);
        hub.add<BaseGameManager::OnSetActiveBall>(this, &HubLog::onSetActiveBall);
        hub.subscribeAll();
    }
};

struct PlayerFixture : ::testing::Test {
    HeadlessPlatform platform;
    Engine engine{platform};
    HubLog hub;

    // A player of type P at the foul line with a ball of unlimited speed that takes the launch
    // vector as its velocity, so the vector can be read back at once.
    template <class P>
    P& makePlayer(int index = 0) {
        GameObject& o = engine.createObject("Player" + std::to_string(index));
        P& p = o.addComponent<P>();
        p.playerIndex = index;
        GameObject& ball = BallAsset::create(engine, &o, {0, 0.109f, 0});
        ball.getComponent<Ball>()->forceMode = ForceMode::VelocityChange;
        return p;
    }
    Vec3 velocityOf(BasePlayer& p) { return p.ball()->getComponent<RigidBody>()->velocity(); }
    void addFloorAndCamera() {
        GameObject& floor = engine.createObject("Floor");
        floor.transform().setPosition({0, -0.1f, 15});
        floor.addComponent<BoxCollider>(Vec3{4, 0.2f, 40});
        GameObject& cam = engine.createObject("Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 1.1f, -2.8f});
        cam.transform().setRotation(Quat::angleAxis(9.0f, Vec3::right()));
        cam.addComponent<Camera>().fieldOfView = 45.0f;
    }
    float yawOf(const BasePlayer& p) {
        Vec3 f = p.ball()->transform().forward();
        return std::atan2(f.x, f.z) * RAD2DEG;
    }
};

// --- flick to throw --------------------------------------------------------------------------------

struct FlickCase {
    const char* name;
    int rank;
    Vec2 delta;  // end - start, pixels
    float seconds;
    bool paused, gameOver;
    bool launches;
};
void PrintTo(const FlickCase& c, std::ostream* os) { *os << c.name; }

class FlickToThrow : public PlayerFixture, public ::testing::WithParamInterface<FlickCase> {};

TEST_P(FlickToThrow, LaunchesOnlyQuickSteepUpwardFlicks) {
    const FlickCase& c = GetParam();
    engine.settings().setInt("Rank", c.rank);
    HumanPlayer& p = makePlayer<HumanPlayer>();
    engine.runFrame();
    if (c.gameOver) BaseGameManager::gameover(true);
    if (c.paused) engine.setTimeScale(0.0f);
    BaseGameManager::flick({900, 100, 0}, {900 + c.delta.x, 100 + c.delta.y, 0}, c.seconds);
    EXPECT_EQ(p.fired(), c.launches);
    EXPECT_EQ(hub.launches, c.launches ? 1 : 0);
    if (!c.launches) return;
    // Launch = speed of the whole drag x the unit of (dx x rank share, 0, dy) x effective power.
    const float share = 0.25f * static_cast<float>(c.rank), power = 100.0f - 0.25f * static_cast<float>(c.rank);
    const float speed = std::hypot(c.delta.x, c.delta.y) / c.seconds;
    const Vec3 u = Vec3{c.delta.x * share, 0, c.delta.y}.normalized();
    const Vec3 v = velocityOf(p);
    EXPECT_NEAR(v.x, speed * u.x * power, 1.0f);
    EXPECT_NEAR(v.z, speed * u.z * power, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlickToThrow,
    ::testing::Values(FlickCase{"StraightUp", 0, {0, 400}, 0.2f, false, false, true},  // (0, 0, 200000)
                      FlickCase{"SlantedGoesStraightAtRankZero", 0, {100, 400}, 0.2f, false, false, true},
                      FlickCase{"HalfASecondIsTooSlow", 0, {0, 400}, 0.5f, false, false, false},
                      FlickCase{"JustUnderHalfASecond", 0, {0, 400}, 0.499f, false, false, true},
                      FlickCase{"AsWideAsTall", 0, {300, 300}, 0.2f, false, false, false},
                      FlickCase{"Downward", 0, {0, -400}, 0.2f, false, false, false},
                      FlickCase{"NoDuration", 0, {0, 400}, 0.0f, false, false, false},
                      FlickCase{"Paused", 0, {0, 400}, 0.2f, true, false, false},
                      FlickCase{"AfterGameOver", 0, {0, 400}, 0.2f, false, true, false},
                      // Rank 2: the sideways share counts; 87 degrees is inside the window, 76 is not.
                      FlickCase{"RankTwoInsideTheWindow", 2, {40, 400}, 0.2f, false, false, true},
                      FlickCase{"RankTwoOutsideTheWindow", 2, {200, 400}, 0.2f, false, false, false}),
    [](const auto& info) { return info.param.name; });

// The stored rank is hand-edited only: one that would leave the throw no power, or a negative one,
// counts as the default 0.
TEST_F(PlayerFixture, AStoredRankOutsideWhatThePowerAllowsCountsAsZero) {
    struct {
        int stored, used;
    } cases[] = {{0, 0}, {3, 3}, {399, 399}, {400, 0}, {1000, 0}, {-1, 0}};
    for (const auto& c : cases) {
        engine.settings().setInt("Rank", c.stored);
        HumanPlayer& p = makePlayer<HumanPlayer>();
        engine.runFrame();
        EXPECT_FLOAT_EQ(p.effectivePower(), 100.0f - 0.25f * static_cast<float>(c.used)) << c.stored;
        EXPECT_FLOAT_EQ(p.effectiveXScalar(), 0.25f * static_cast<float>(c.used)) << c.stored;
        engine.destroy(p.gameObject());
        engine.runFrame();
    }
}

// A refused flick says how to do better; a sideways drag (turning or sliding the ball) says nothing.
struct HintCase {
    const char* name;
    Vec2 delta;  // end - start, pixels
    float seconds;
    const char* hint;
};
void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

class RefusedFlickHint : public PlayerFixture, public ::testing::WithParamInterface<HintCase> {};

TEST_P(RefusedFlickHint, NamesWhatToChange) {
    const HintCase& c = GetParam();
    ThrowHint& hint = engine.createObject("Hint").addComponent<ThrowHint>();
    HumanPlayer& p = makePlayer<HumanPlayer>();
    engine.runFrame();
    BaseGameManager::flick({900, 500, 0}, {900 + c.delta.x, 500 + c.delta.y, 0}, c.seconds);
    EXPECT_EQ(hint.shown(), c.hint);
    EXPECT_EQ(p.fired(), std::string(c.hint).empty() && c.delta.y > std::fabs(c.delta.x) && c.seconds < 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedFlickHint,
                         ::testing::Values(HintCase{"TooSlow", {0, 300}, 0.8f, "Flick faster"},
                                           HintCase{"Downward", {0, -300}, 0.2f, "Flick up the lane"},
                                           HintCase{"DownwardAndSlow", {0, -300}, 0.8f, "Flick up the lane"},
                                           HintCase{"DiagonalUp", {300, 250}, 0.2f, "Flick up the lane"},
                                           HintCase{"SidewaysTurnDrag", {300, 60}, 0.2f, ""},
                                           HintCase{"SlowSidewaysTurnDrag", {-400, 100}, 1.5f, ""},
                                           HintCase{"AcceptedFlick", {0, 300}, 0.2f, ""}),
                         [](const auto& info) { return info.param.name; });

// A finger that rests before the lift throws nothing; when its stroke went up the lane, the player
// is told why. A sideways stroke (turning the ball) that rests says nothing.
TEST_F(PlayerFixture, ARestBeforeTheLiftSaysKeepMoving) {
    engine.input().setPointerMode(PointerMode::Touch);
    engine.createObject("Flick").addComponent<FlickScript>();
    ThrowHint& hint = engine.createObject("Hint").addComponent<ThrowHint>();
    HumanPlayer& p = makePlayer<HumanPlayer>();
    engine.runFrame();
    ScriptedInput& in = platform.scripted();
    const auto stroke = [&](Vec2 to) {
        in.touch(0, {900, 300}, TouchPhase::Began);
        in.nextFrame();
        in.touch(0, to, TouchPhase::Moved);
        in.nextFrame();
        in.touch(0, to, TouchPhase::Stationary);
        in.nextFrame();
        in.touch(0, to, TouchPhase::Ended);
        engine.runFrames(in.pendingFrames());
    };
    stroke({1300, 360});
    EXPECT_EQ(hint.shown(), "");
    stroke({900, 600});
    EXPECT_EQ(hint.shown(), HumanPlayer::REST_HINT);
    EXPECT_FALSE(p.fired());
    EXPECT_EQ(hub.launches, 0);
}

TEST_F(PlayerFixture, NoHintOnceTheBallIsThrownOrWhenItIsNotTheTurn) {
    ThrowHint& hint = engine.createObject("Hint").addComponent<ThrowHint>();
    makePlayer<HumanPlayer>();
    HumanPlayer& other = makePlayer<HumanPlayer>(1);
    engine.runFrame();
    BaseGameManager::flick({900, 500, 0}, {900, 800, 0}, 0.2f);
    BaseGameManager::flick({900, 500, 0}, {900, 800, 0}, 0.9f);  // the ball is already rolling
    EXPECT_EQ(hint.shown(), "");
    EXPECT_FALSE(other.fired());
}

TEST_F(PlayerFixture, StraightFlickAtRankZeroGivesTheDocumentedVector) {
    HumanPlayer& p = makePlayer<HumanPlayer>();
    engine.runFrame();
    BaseGameManager::flick({900, 100, 0}, {900, 500, 0}, 0.2f);
    EXPECT_EQ(velocityOf(p), (Vec3{0, 0, 200000}));
}

TEST_F(PlayerFixture, OneThrowPerResetAndEveryPlayerResetsOnAnyIndex) {
    HumanPlayer& first = makePlayer<HumanPlayer>(0);
    HumanPlayer& second = makePlayer<HumanPlayer>(1);
    engine.runFrame();
    BaseGameManager::flick({900, 100, 0}, {900, 500, 0}, 0.2f);
    BaseGameManager::flick({900, 100, 0}, {900, 500, 0}, 0.2f);
    EXPECT_EQ(hub.launches, 1);
    engine.runFrames(10);
    const Vec3 start = first.ball()->initialPosition();
    ASSERT_NE(first.ball()->transform().position(), start);

    BaseGameManager::resetPlayer(1);  // not the thrower's index: it resets all the same
    EXPECT_FALSE(first.fired());
    EXPECT_FALSE(first.ball()->fired());
    EXPECT_EQ(first.ball()->transform().position(), start);
    EXPECT_TRUE(first.ball()->getComponent<RigidBody>()->isKinematic());
    EXPECT_FALSE(second.fired());
    BaseGameManager::flick({900, 100, 0}, {900, 500, 0}, 0.2f);
    EXPECT_EQ(hub.launches, 2);
}

// --- turns -----------------------------------------------------------------------------------------

TEST_F(PlayerFixture, TurnsSwitchTheBallsAndAnnounceTheActiveOne) {
    HumanPlayer* one = &makePlayer<HumanPlayer>(0);
    HumanPlayer* two = &makePlayer<HumanPlayer>(1);
    engine.runFrame();
    // Player 0 opened its own turn at start-up; player 1's ball waits switched off.
    EXPECT_TRUE(one->myTurn());
    EXPECT_FALSE(two->myTurn());
    EXPECT_TRUE(one->ball()->gameObject().activeSelf());
    EXPECT_FALSE(two->ball()->gameObject().activeSelf());
    EXPECT_EQ(hub.activeBalls, std::vector<Transform*>{&one->ball()->transform()});

    BaseGameManager::playersTurn(1);
    EXPECT_FALSE(one->myTurn());
    EXPECT_TRUE(two->myTurn());
    EXPECT_FALSE(one->ball()->gameObject().activeSelf());
    EXPECT_TRUE(two->ball()->gameObject().activeSelf());
    EXPECT_EQ(hub.activeBalls.back(), &two->ball()->transform());

    // Only the player whose turn it is throws.
    engine.runFrame();
    BaseGameManager::flick({900, 100, 0}, {900, 500, 0}, 0.2f);
    EXPECT_FALSE(one->fired());
    EXPECT_TRUE(two->fired());

    BaseGameManager::playersTurn(7);  // nobody's index
    EXPECT_FALSE(one->ball()->gameObject().activeSelf());
    EXPECT_FALSE(two->ball()->gameObject().activeSelf());
    EXPECT_EQ(hub.activeBalls.size(), 2u);
}

// --- turning the ball ------------------------------------------------------------------------------

TEST_F(PlayerFixture, DraggingBesideTheBallTurnsItAndDraggingTheBallDoesNot) {
    addFloorAndCamera();
    HumanPlayer& p = makePlayer<HumanPlayer>();
    engine.runFrame();
    const Camera& cam = *Camera::main(engine);
    ScriptedInput& in = platform.scripted();

    // Over the floor down the lane: 100 pixels right in one frame is axis 10, so 10 x 5 x 1/60 degrees.
    const Vec3 lane = cam.worldToScreenPoint({0, 0, 4});
    in.move({lane.x, lane.y});
    in.nextFrame();
    in.press({lane.x, lane.y});
    in.nextFrame();
    in.move({lane.x + 100, lane.y});
    in.nextFrame();
    in.release({lane.x + 100, lane.y});
    engine.runFrames(in.pendingFrames());
    EXPECT_NEAR(yawOf(p), 10.0f * 5.0f / 60.0f, 1e-3f);

    // On the ball the drag slides it instead, and the turn stays.
    const Vec3 ball = cam.worldToScreenPoint(p.ball()->transform().position());
    const float yaw = yawOf(p);
    in.move({ball.x, ball.y});
    in.nextFrame();
    in.press({ball.x, ball.y});
    for (int i = 1; i <= 4; ++i) {
        in.nextFrame();
        in.move({ball.x + 15.0f * static_cast<float>(i), ball.y});
    }
    in.nextFrame();
    in.release({ball.x + 60, ball.y});
    engine.runFrames(in.pendingFrames());
    EXPECT_FLOAT_EQ(yawOf(p), yaw);
    EXPECT_GT(p.ball()->transform().position().x, 0.01f);

    // After game over the ball still turns, but it is not thrown.
    BaseGameManager::gameover(true);
    in.move({lane.x, lane.y});
    in.nextFrame();
    in.press({lane.x, lane.y});
    in.nextFrame();
    in.move({lane.x - 100, lane.y});
    in.nextFrame();
    in.release({lane.x - 100, lane.y});
    engine.runFrames(in.pendingFrames());
    EXPECT_NEAR(yawOf(p), yaw - 10.0f * 5.0f / 60.0f, 1e-3f);
}

TEST_F(PlayerFixture, ASlideStaysASlideOffTheBallAndStopsWithTheWholeBallOnTheLane) {
    addFloorAndCamera();
    HumanPlayer& p = makePlayer<HumanPlayer>();
    engine.runFrame();
    const Camera& cam = *Camera::main(engine);
    ScriptedInput& in = platform.scripted();
    const float limit = LaneDimensions::LANE_HALF_WIDTH - LaneDimensions::BALL_RADIUS;
    for (const float way : {1.0f, -1.0f}) {
        SCOPED_TRACE(way > 0 ? "to the right" : "to the left");
        // Far past the lane's edge: the ball stops at it and the pointer runs on over the floor.
        const Vec3 ball = cam.worldToScreenPoint(p.ball()->transform().position());
        in.move({ball.x, ball.y});
        in.nextFrame();
        in.press({ball.x, ball.y});
        for (int i = 1; i <= 30; ++i) {
            in.nextFrame();
            in.move({ball.x + way * 40.0f * static_cast<float>(i), ball.y});
        }
        in.nextFrame();
        in.release({ball.x + way * 1200.0f, ball.y});
        engine.runFrames(in.pendingFrames());
        EXPECT_FLOAT_EQ(yawOf(p), 0.0f) << "the slide turned the ball";
        EXPECT_NEAR(p.ball()->transform().position().x, way * limit, 1e-4f);
    }
}

TEST_F(PlayerFixture, ARealFlickThroughTheRecogniserThrows) {
    addFloorAndCamera();
    engine.createObject("Flick").addComponent<FlickScript>();
    HumanPlayer& p = makePlayer<HumanPlayer>();
    engine.runFrame();
    ScriptedInput& in = platform.scripted();
    in.move({960, 60});  // a mouse gets there before it presses
    in.nextFrame();
    in.press({960, 60});
    for (int i = 1; i <= 6; ++i) {
        in.nextFrame();
        in.move({960, 60.0f + 100.0f * static_cast<float>(i)});
    }
    in.nextFrame();
    in.release({960, 700});
    engine.runFrames(in.pendingFrames());
    EXPECT_TRUE(p.fired());
    EXPECT_EQ(hub.launches, 1);
    EXPECT_FLOAT_EQ(yawOf(p), 0.0f);  // a vertical drag does not turn the ball
}

// --- the automatic throw ---------------------------------------------------------------------------

TEST_F(PlayerFixture, ShotExpiryThrowsOnceOnlyOnTheOwnTurnAndNeverAfterGameOver) {
    HumanPlayer& p = makePlayer<HumanPlayer>(0);
    HumanPlayer& other = makePlayer<HumanPlayer>(1);
    engine.runFrame();
    other.onShotExpires();
    EXPECT_FALSE(other.fired());
    p.onShotExpires();
    p.onShotExpires();
    EXPECT_EQ(hub.launches, 1);
    // Strength 1000..5000 x power 100, within a degree of straight ahead.
    const Vec3 v = velocityOf(p);
    EXPECT_GE(v.length(), 1000.0f * 100.0f * 0.999f);
    EXPECT_LE(v.length(), 5000.0f * 100.0f * 1.001f);
    EXPECT_LE(std::fabs(std::atan2(v.x, v.z)) * RAD2DEG, 1.0f + 1e-3f);

    BaseGameManager::resetPlayer(0);
    BaseGameManager::gameover(true);
    p.onShotExpires();
    EXPECT_TRUE(p.fired());  // the throw is used up, but nothing is launched
    EXPECT_EQ(hub.launches, 1);
}

// --- the computer opponent -------------------------------------------------------------------------

struct AIFixture : PlayerFixture {
    AIPlayer* ai = nullptr;
    void SetUp() override {
        ai = &makePlayer<AIPlayer>(0);
        ai->xMax = 0.0f;
        ai->aiWaitTime = 1.0f;
        ai->minPower = ai->maxPower = 5.0f;
        ai->power = 1.0f;
        engine.runFrame();
    }
    // Seconds of game time until the next launch (frame resolution), or -1 within `limit`.
    double secondsToLaunch(double limit) {
        const int before = hub.launches;
        const double t0 = engine.time().time();
        while (engine.time().time() - t0 < limit) {
            engine.runFrame();
            if (hub.launches != before) return engine.time().time() - t0;
        }
        return -1.0;
    }
};

TEST_F(AIFixture, WaitsThenThrowsOncePerThrowAndLongerOnTheSecondBall) {
    const double first = secondsToLaunch(5.0);
    EXPECT_NEAR(first, 1.0, 0.02);
    EXPECT_EQ(secondsToLaunch(10.0), -1.0);  // no second launch without a reset
    EXPECT_EQ(ai->throwsThisTurn(), 1);

    BaseGameManager::resetPlayer(0);
    EXPECT_NEAR(secondsToLaunch(5.0), 2.25, 0.02);
    EXPECT_EQ(hub.launches, 2);

    // A new turn starts the count again: the first ball waits the plain time.
    BaseGameManager::playersTurn(0);
    BaseGameManager::resetPlayer(0);
    EXPECT_NEAR(secondsToLaunch(5.0), 1.0, 0.02);
}

TEST_F(AIFixture, ThrowsExactlyAlongItsFacingWithNoYaw) {
    // The ball reads the direction in its own frame: it stays unturned while its player faces 30 degrees.
    ai->gameObject().transform().setRotation(Quat::angleAxis(30.0f, Vec3::up()));
    ai->ball()->transform().setRotation(Quat::identity());
    ASSERT_GT(secondsToLaunch(5.0), 0.0);
    const Vec3 v = velocityOf(*ai);
    EXPECT_NEAR(v.x, 5.0f * std::sin(30.0f * DEG2RAD), 1e-4f);
    EXPECT_NEAR(v.z, 5.0f * std::cos(30.0f * DEG2RAD), 1e-4f);
}

TEST_F(AIFixture, NeitherPausedNorAfterGameOverDoesItThrow) {
    engine.setTimeScale(0.0f);
    for (int i = 0; i < 200; ++i) engine.runFrame();
    EXPECT_EQ(hub.launches, 0);
    engine.setTimeScale(1.0f);
    BaseGameManager::gameover(true);  // the wait already started; it ends without a throw
    EXPECT_EQ(secondsToLaunch(5.0), -1.0);
    EXPECT_TRUE(ai->fired());
}

struct NearestPinCase {
    const char* name;
    std::vector<Vec3> pins;  // bases, in creation order
    float targetX;
};
void PrintTo(const NearestPinCase& c, std::ostream* os) { *os << c.name; }

class NearestPin : public PlayerFixture, public ::testing::WithParamInterface<NearestPinCase> {};

TEST_P(NearestPin, IsLookedForBeforeTheSecondBallOnly) {
    int number = 1;
    for (Vec3 base : GetParam().pins)  // held still, so that distances stay exact
        PinAsset::create(engine, nullptr, number++, base).getComponent<RigidBody>()->setKinematic(true);
    AIPlayer& ai = makePlayer<AIPlayer>(0);
    ai.aiWaitTime = 0.1f;
    engine.runFrame();
    ASSERT_EQ(ai.pins().size(), GetParam().pins.size());
    engine.advance(0.5);
    EXPECT_EQ(ai.targetX(), 0.0f);  // not on a first ball
    BaseGameManager::resetPlayer(0);
    engine.advance(0.5);
    EXPECT_EQ(ai.targetX(), GetParam().targetX);
}

INSTANTIATE_TEST_SUITE_P(Cases, NearestPin,
                         ::testing::Values(NearestPinCase{"EarlierPinWinsATie", {{-0.3f, 0, 5}, {0.3f, 0, 5}}, -0.3f},
                                           NearestPinCase{"NearerPinWins", {{-0.3f, 0, 5}, {0.5f, 0, 4}}, 0.5f},
                                           NearestPinCase{"ClearedPinsNeverWin", {{0, 0, 5000}, {0.2f, 0, 6}}, 0.2f}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
