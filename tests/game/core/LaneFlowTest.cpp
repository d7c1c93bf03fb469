// The lane's pace through the real flows: the match's cycle at the classic and the quick pace (the
// stored "Pace", in a real settings file), a tap in each wait hurrying the rest of it, the practice
// lane alike, and the computer's turn in a real alley scene running quick whatever is stored.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/core/DummyScene.h"
#include "game/core/GameScript.h"
#include "game/core/LaneFlow.h"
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
        {"quick", 1, NO_TAP, {1.0, 1.5, 1.95, 2.35, 2.35}},
        {"quick: a tap changes nothing", 1, 0.5, {1.0, 1.5, 1.95, 2.35, 2.35}},
        {"tapped while rolling", 0, -0.5, {1.0, 1.5, 1.95, 2.35, 2.35}},
        {"tapped early in the settling wait", 0, 0.5, {1.0, 1.5, 1.95, 2.35, 2.35}},
        {"tapped late in the settling wait: the lift at once", 0, 2.0, {2.0, 2.5, 2.95, 3.35, 3.35}},
        {"tapped in the wait for the sweep", 0, 3.3, {3.0, 3.5, 3.95, 4.35, 4.35}},
        {"tapped in the wait for the fade", 0, 6.0, {3.0, 5.0, 6.0, 6.4, 6.4}},
        {"tapped in the wait for the rack", 0, 7.2, {3.0, 5.0, 7.0, 7.4, 7.4}},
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
        const double next = c.pace == 1 ? 2.35 : 9.5;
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
        {"quick", 1, NO_TAP, {1.0, 1.5, 2.35}},
        {"tapped in the wait for the rack", 0, 5.0, {2.0, 4.5, 5.35}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lane<Alleycraft::DummyScene> lane(c.pace);
        expectTimes(timesOf(lane.ball(c.tapAt), {"setPins(true)", "sweepPins()", "resetPlayer(0)"}), c.at);
    }
}

TEST(LanePace, TheComputersTurnRunsQuickOnAClassicLane) {
    SettingsFolder files;
    engine::HeadlessPlatform platform;
    engine::Engine engine(platform);
    engine.setSettings(std::make_unique<engine::Settings>(files.folder / "settings.json"));
    Alleycraft::registerGameContent(engine);
    engine.settings().setInt("HumansToSpawn", 1);
    engine.settings().setInt("AisToSpawn", 1);
    engine.loadScene(1);
    engine.advance(0.5);
    HubRecorder& recorder = engine.createObject("Recorder").addComponent<HubRecorder>();
    // The human's frame, reported without a ball: two empty balls at the classic pace.
    for (int ball = 0; ball < 2; ++ball) {
        recorder.take();
        recorder.startClock();
        Hub::ballHitBowlingPit("bowlingPit");
        engine.advance(10.0);
        expectTimes(timesOf(recorder.take(), {"resetPlayer(0)", "resetPlayer(1)"}),
                    {ball == 0 ? 9.5 : -1.0, ball == 0 ? -1.0 : 9.5});
    }
    // The computer bowls its own balls down the real lane.
    for (int ball = 0; ball < 2; ++ball) {
        Rows rows;
        for (int i = 0; i < 40 * 60; ++i) {
            engine.runFrame();
            Rows more = recorder.take();
            rows.insert(rows.end(), more.begin(), more.end());
            if (!timesOf(rows, {"fadeIn()"}).empty() && timesOf(rows, {"fadeIn()"})[0] >= 0.0) break;
        }
        const std::vector<double> t = timesOf(rows, {"ballHitBowlingPit(\"bowlingPit\")", "setPins(true)", "fadeIn()"});
        ASSERT_GE(t[0], 0.0) << "the computer's ball never reached the pit";
        expectTimes({t[1] - t[0], t[2] - t[0]}, {1.0, 2.35});
        // A strike ends its frame: no second ball to time.
        if (timesOf(rows, {"strikeUI()"})[0] >= 0.0) break;
    }
}
