// The lane's pace through the real flows: the match's cycle at the classic and the quick pace (the
// stored "Pace", in a real settings file), a tap in each wait hurrying the rest of it, the practice
// lane alike, and the computer's turn in a real alley scene running quick whatever is stored.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/core/DummyScene.h"
#include "game/core/GameScript.h"
#include "game/core/LaneFlow.h"
#include "game/players/BasePlayer.h"
#include "game/scenes/GameContent.h"
#include "game/ui/HurryTap.h"
#include "tests/game/support/HubRecorder.h"

using namespace AlleycraftTest;
using Alleycraft::LaneFlow;

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr double NO_TAP = 1e9;

struct SettingsFolder {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("alleycraft-pace-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    SettingsFolder() { std::filesystem::remove_all(folder); }
    ~SettingsFolder() { std::filesystem::remove_all(folder); }
};

// A lane flow of type T with the hurry tap, its settings in a file of its own.
template <class T>
struct Lane {
    SettingsFolder files;
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    T* flow = nullptr;
    HubRecorder* recorder = nullptr;

    explicit Lane(int pace) {
        engine.setSettings(std::make_unique<engine::Settings>(files.folder / "settings.json"));
        if (pace >= 0) engine.settings().setInt(LaneFlow::PACE_KEY, pace);
        flow = &engine.createObject("Flow").addComponent<T>();
        engine.createObject("HurryTap").addComponent<Alleycraft::HurryTap>();
        recorder = &engine.createObject("Recorder").addComponent<HubRecorder>();
        engine.runFrame();
    }
    // A ball: thrown, rolling for a second, in the pit, the lane's cycle; a tap `tapAt` s after the
    // pit (before it when negative; NO_TAP: none). The rows from the pit on.
    Rows ball(double tapAt = NO_TAP) {
        const bool rolling = tapAt < 0.0;
        Hub::fireBall();
        engine.advance(rolling ? 1.0 + tapAt : 1.0);
        if (rolling) {
            tap();
            engine.advance(-tapAt);
        }
        recorder->take();
        recorder->startClock();
        Hub::ballHitBowlingPit("bowlingPit");
        if (!rolling && tapAt < NO_TAP) {
            engine.advance(tapAt);
            tap();
        }
        engine.advance(12.0);
        return recorder->take();
    }
    void tap() {
        platform.scripted().press({960, 300});
        engine.runFrame();
        platform.scripted().release({960, 300});
        engine.runFrame();
    }
};

// When each of `events` was first raised, seconds after the pit (-1 when never).
std::vector<double> timesOf(const Rows& rows, std::initializer_list<const char*> events) {
    std::vector<double> out;
    for (const char* e : events) {
        double at = -1.0;
        for (const Row& r : rows)
            if (r.event == e) {
                at = r.offset;
                break;
            }
        out.push_back(at);
    }
    return out;
}

void expectTimes(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1.5 * FRAME) << "event " << i << " came at " << got[i] << ", not " << want[i];
}

// A real alley scene in its own settings file: one human and `computers` computers, at `pace`,
// half a second in.
struct Alley {
    SettingsFolder files;
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};

    Alley(int computers, int pace) {
        engine.setSettings(std::make_unique<engine::Settings>(files.folder / "settings.json"));
        Alleycraft::registerGameContent(engine);
        engine.settings().setInt("HumansToSpawn", 1);
        engine.settings().setInt("AisToSpawn", computers);
        engine.settings().setInt("AIDifficultyX", 0);
        engine.settings().setInt(LaneFlow::PACE_KEY, pace);
        engine.loadScene(1);
        engine.advance(0.5);
    }
};

}  // namespace

TEST(LanePace, TheMatchCycleAtEachPaceAndHurriedInEachWait) {
    struct Case {
        const char* name;
        int pace;                // stored; -1: nothing stored (a fresh install: classic)
        double tapAt;            // seconds after the pit (negative: before it, while the ball rolls)
        std::vector<double> at;  // setPins(true), sweepPins(), fadeOut(), fadeIn(), resetPlayer(0)
    } cases[] = {
        {"fresh install: classic", -1, NO_TAP, {3.0, 5.0, 7.0, 9.5, 9.5}},
        {"classic", 0, NO_TAP, {3.0, 5.0, 7.0, 9.5, 9.5}},
        {"quick", 1, NO_TAP, {1.0, 1.4, 1.75, 2.1, 2.1}},
        {"quick: a tap changes nothing", 1, 0.5, {1.0, 1.4, 1.75, 2.1, 2.1}},
        {"tapped while rolling", 0, -0.5, {1.0, 1.4, 1.75, 2.1, 2.1}},
        {"tapped early in the settling wait", 0, 0.5, {1.0, 1.4, 1.75, 2.1, 2.1}},
        {"tapped late in the settling wait: the lift at once", 0, 2.0, {2.0, 2.4, 2.75, 3.1, 3.1}},
        {"tapped in the wait for the sweep", 0, 3.3, {3.0, 3.4, 3.75, 4.1, 4.1}},
        {"tapped in the wait for the fade", 0, 6.0, {3.0, 5.0, 6.0, 6.35, 6.35}},
        {"tapped in the wait for the rack", 0, 7.2, {3.0, 5.0, 7.0, 7.35, 7.35}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lane<Alleycraft::GameScript> lane(c.pace);
        const Rows rows = lane.ball(c.tapAt);
        // The same events in the same order at every pace.
        std::vector<std::string> order;
        for (const Row& r : rows) order.push_back(r.event);
        EXPECT_EQ(order, (std::vector<std::string>{"ballHitBowlingPit(\"bowlingPit\")", "setPins(true)",
                                                   "setScore(0, 1, 0, false, 0)", "sweepPins()", "fadeOut()",
                                                   "fadeIn()", "removePins()", "setPins(false)", "resetPlayer(0)",
                                                   "showTitleCard(\"Frame 1 throw 2\")"}));
        expectTimes(timesOf(rows, {"setPins(true)", "sweepPins()", "fadeOut()", "fadeIn()", "resetPlayer(0)"}), c.at);
        // The hurry is for this cycle only: the next ball's runs at the stored pace again.
        const double next = c.pace == 1 ? 2.1 : 9.5;
        expectTimes(timesOf(lane.ball(), {"resetPlayer(0)"}), {next});
    }
}

TEST(LanePace, ThePracticeLaneHurriesToo) {
    struct Case {
        const char* name;
        int pace;
        double tapAt;
        std::vector<double> at;  // setPins(true), sweepPins(), resetPlayer(0)
    } cases[] = {
        {"classic", 0, NO_TAP, {2.0, 4.5, 8.0}},
        {"quick", 1, NO_TAP, {1.0, 1.4, 2.1}},
        {"tapped in the wait for the rack", 0, 5.0, {2.0, 4.5, 5.2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lane<Alleycraft::DummyScene> lane(c.pace);
        expectTimes(timesOf(lane.ball(c.tapAt), {"setPins(true)", "sweepPins()", "resetPlayer(0)"}), c.at);
    }
}

// The computer's whole turn in a real alley scene (the easy computer: 1.5 s before a ball): its lane
// cycles run quick whatever is stored; its own waits before each ball are the classic ones (1.5 s, and
// 1.25 s more before a second ball) unless the stored pace is Quick (0.5 s, and 0.2 s more) or a
// tap while it waits hurries the rest of that throw's waits to the quick lengths.
TEST(LanePace, TheComputersTurnRunsQuickOnAClassicLane) {
    struct Case {
        const char* name;
        int pace;
        double tapAt;                // seconds after each of the computer's balls is ready (NO_TAP: none)
        std::vector<double> toFire;  // from the ball being ready to its launch, each ball
    } cases[] = {
        {"classic", 0, NO_TAP, {1.5, 2.75}},
        {"quick", 1, NO_TAP, {0.5, 0.7}},
        {"classic, tapped early", 0, 0.2, {0.5, 0.7}},
        {"classic, tapped once the quick wait has passed: at once", 0, 0.9, {0.9 + FRAME, 1.1 + FRAME}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Alley alley(1, c.pace);
        engine::HeadlessPlatform& platform = alley.platform;
        engine::Engine& engine = alley.engine;
        HubRecorder& recorder = engine.createObject("Recorder").addComponent<HubRecorder>();
        // The human's frame, reported without a ball: two empty balls at the stored pace.
        const double humanCycle = c.pace == 1 ? 2.1 : 9.5;
        double ready = 0.0;  // game time the computer's ball is ready
        for (int ball = 0; ball < 2; ++ball) {
            recorder.take();
            recorder.startClock();
            const double pit = engine.time().time();
            Hub::ballHitBowlingPit("bowlingPit");
            engine.advance(humanCycle + 0.1);
            const std::vector<double> t = timesOf(recorder.take(), {"resetPlayer(0)", "resetPlayer(1)"});
            expectTimes(t, {ball == 0 ? humanCycle : -1.0, ball == 0 ? -1.0 : humanCycle});
            ready = pit + t[1];
        }
        // The computer bowls its own balls down the real lane, tapped `tapAt` after each is ready.
        recorder.take();
        recorder.startClock();
        const double origin = engine.time().time();
        for (int ball = 0; ball < 2; ++ball) {
            Rows rows;
            bool tapped = false;
            for (int i = 0; i < 40 * 60 && timesOf(rows, {"fadeIn()"})[0] < 0.0; ++i) {
                if (!tapped && engine.time().time() >= ready + c.tapAt) {
                    platform.scripted().press({960, 300});
                    engine.runFrame();
                    platform.scripted().release({960, 300});
                    tapped = true;
                }
                engine.runFrame();
                Rows more = recorder.take();
                rows.insert(rows.end(), more.begin(), more.end());
            }
            // The lane's events in the same order as after every ball.
            std::vector<std::string> order;
            for (const Row& r : rows)
                for (const char* e : {"fireBall()", "ballHitBowlingPit(\"bowlingPit\")", "setPins(true)", "sweepPins()",
                                      "fadeOut()", "fadeIn()"})
                    if (r.event == e) order.push_back(r.event);
            EXPECT_EQ(order, (std::vector<std::string>{"fireBall()", "ballHitBowlingPit(\"bowlingPit\")",
                                                       "setPins(true)", "sweepPins()", "fadeOut()", "fadeIn()"}))
                << render(rows);
            const std::vector<double> t =
                timesOf(rows, {"fireBall()", "ballHitBowlingPit(\"bowlingPit\")", "setPins(true)", "fadeIn()"});
            ASSERT_GE(t[1], 0.0) << "the computer's ball never reached the pit";
            expectTimes({origin + t[0] - ready}, {c.toFire[static_cast<size_t>(ball)]});
            expectTimes({t[2] - t[1], t[3] - t[1]}, {1.0, 2.1});
            // The next ball is ready as the cycle ends; a strike ends the frame, with no second ball.
            ready = origin + t[3];
            if (timesOf(rows, {"strikeUI()"})[0] >= 0.0) {
                ADD_FAILURE() << "a strike: the second ball's waits went untimed";
                break;
            }
        }
    }
}

// After a ball the camera has glided back from the pins to the players' start by the time the next
// ball's title card comes up, at either pace (the quick one leaves only its 0.35 s rack wait for it).
TEST(LanePace, TheCameraIsBackAtTheStartWhenTheNextBallsCardShows) {
    for (int pace : {0, 1}) {
        SCOPED_TRACE(pace == 1 ? "quick" : "classic");
        Alley alley(0, pace);
        engine::Engine& engine = alley.engine;
        engine::GameObject* rig = engine.find("CameraTarget");
        ASSERT_NE(rig, nullptr);
        const float home = rig->transform().position().z;
        HubRecorder& recorder = engine.createObject("Recorder").addComponent<HubRecorder>();
        auto* bowler = engine.findObjectOfType<Alleycraft::BasePlayer>();
        ASSERT_NE(bowler, nullptr);
        bowler->fireBall();  // a real ball down the real lane
        float furthest = home;
        bool carded = false;
        for (int i = 0; i < 30 * 60 && !carded; ++i) {
            engine.runFrame();
            furthest = std::max(furthest, rig->transform().position().z);
            // The card of the ball after the first, whichever it is (a strike's leads to frame 2).
            for (const Row& r : recorder.take())
                carded = carded || (r.event.starts_with("showTitleCard(\"Frame ") &&
                                    !r.event.starts_with("showTitleCard(\"Frame 1 throw 1"));
        }
        ASSERT_TRUE(carded) << "no second ball's card " << furthest;
        EXPECT_GT(furthest, home + 10.0f) << "the camera never went down the lane";
        EXPECT_NEAR(rig->transform().position().z, home, 0.05f);
    }
}
