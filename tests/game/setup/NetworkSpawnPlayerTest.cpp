// The spawner with stand-in templates: what it creates, in which order, and the player count it
// writes into the match flow.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/core/BaseGameManager.h"
#include "game/core/GameScript.h"
#include "game/players/HumanPlayer.h"
#include "game/setup/NetworkSpawnPlayer.h"

using namespace engine;
using namespace Alleycraft;

namespace {

struct SpawnFixture : ::testing::Test {
    HeadlessPlatform platform;
    Engine engine{platform};
    std::vector<std::string> created;  // template names, in creation order
    std::vector<int> countsAtStartGame;
    GameScript* flow = nullptr;

    void onGameStart() { countsAtStartGame.push_back(flow ? flow->nomPlayers : -1); }
    void SetUp() override {
        BaseGameManager::subscribe<BaseGameManager::OnGameStart>(this, &SpawnFixture::onGameStart);
        for (std::string name : {"HumanPlayer1", "HumanPlayer2", "AIPlayer0", "AIPlayer1", "AIPlayer2"})
            engine.registerTemplate(name, [this, name](Engine& e) {
                created.push_back(name);
                GameObject& o = e.createObject(name);
                o.addComponent<HumanPlayer>();  // any player counts; no ball needed here
                return &o;
            });
        for (std::string name : {"Pins1", "Pins2"})
            engine.registerTemplate(name, [this, name](Engine& e) {
                created.push_back(name);
                return &e.createObject(name);
            });
    }
    void TearDown() override {
        BaseGameManager::unsubscribe<BaseGameManager::OnGameStart>(this, &SpawnFixture::onGameStart);
    }
    // An alley of just the match flow and the spawner, started by one frame.
    void startAlley(bool withMatchFlow = true) {
        if (withMatchFlow) flow = &engine.createObject("GameScript").addComponent<GameScript>();
        engine.createObject("Spawner").addComponent<NetworkSpawnPlayer>();
        engine.runFrame();
    }
    static bool isRack(const std::string& s) { return s == "Pins1" || s == "Pins2"; }
};

struct SpawnCase {
    const char* name;
    int humans, ais, difficulty;  // stored values; -1: not stored
    std::vector<std::string> players;
    std::vector<int> counts;  // nomPlayers at each startGame
};
void PrintTo(const SpawnCase& c, std::ostream* os) { *os << c.name; }

class SpawnTable : public SpawnFixture, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(SpawnTable, CreatesThePlayersThenOneRack) {
    const SpawnCase& c = GetParam();
    if (c.humans >= 0) engine.settings().setInt("HumansToSpawn", c.humans);
    if (c.ais >= 0) engine.settings().setInt("AisToSpawn", c.ais);
    if (c.difficulty != -1) engine.settings().setInt("AIDifficultyX", c.difficulty);
    LogCapture log;
    startAlley();
    ASSERT_EQ(created.size(), c.players.size() + 1);
    EXPECT_EQ(std::vector<std::string>(created.begin(), created.end() - 1), c.players);
    EXPECT_TRUE(isRack(created.back()));
    EXPECT_TRUE(log.contains(created.back().substr(4)));  // the rack number, alone on its line
    EXPECT_EQ(countsAtStartGame, c.counts);
    EXPECT_EQ(flow->nomPlayers, c.counts.back());
    for (GameObject* o : engine.objects())  // every player with the identity rotation at spawnLoc
        if (o->getComponent<HumanPlayer>()) {
            EXPECT_EQ(o->transform().position(), (Vec3{0, 0, -0.21f}));
            EXPECT_EQ(o->transform().rotation(), Quat::identity());
        }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpawnTable,
    ::testing::Values(
        SpawnCase{"Solo", 1, 0, -1, {"HumanPlayer1"}, {1}},
        SpawnCase{"AgainstTheComputer", 1, 1, 2, {"HumanPlayer1", "AIPlayer2"}, {1, 2}},
        SpawnCase{"DifficultyDefaultsToOne", 1, 1, -1, {"HumanPlayer1", "AIPlayer1"}, {1, 2}},
        SpawnCase{"DifficultyAboveTheTemplatesFallsBackToOne", 1, 1, 7, {"HumanPlayer1", "AIPlayer1"}, {1, 2}},
        SpawnCase{"NegativeDifficultyFallsBackToOne", 1, 1, -2, {"HumanPlayer1", "AIPlayer1"}, {1, 2}},
        SpawnCase{"TwoHumans", 2, 0, -1, {"HumanPlayer1", "HumanPlayer2"}, {1, 2}},
        SpawnCase{"NoStoredCounts", -1, -1, -1, {"HumanPlayer1"}, {1}},
        SpawnCase{"TwoComputersShareTheTemplate", 1, 2, 0, {"HumanPlayer1", "AIPlayer0", "AIPlayer0"}, {1, 2, 3}}),
    [](const auto& info) { return info.param.name; });

TEST_F(SpawnFixture, WithoutAMatchFlowThePlayersAndRackStillCome) {
    engine.settings().setInt("HumansToSpawn", 2);
    startAlley(false);
    EXPECT_EQ(created.size(), 3u);
    EXPECT_EQ(countsAtStartGame, (std::vector<int>{-1, -1}));
}

TEST(NetworkSpawnPlayer, EachLoadDrawsTheRackAnew) {
    bool seen[3] = {};
    for (std::uint64_t seed = 1; seed <= 32; ++seed) {
        HeadlessPlatform platform;
        Engine engine(platform);
        engine.random().seed(seed);
        std::string rack;
        for (std::string name : {"HumanPlayer1", "Pins1", "Pins2"})
            engine.registerTemplate(name, [&rack, name](Engine& e) {
                if (name != "HumanPlayer1") rack = name;
                return &e.createObject(name);
            });
        engine.createObject("Spawner").addComponent<NetworkSpawnPlayer>();
        engine.runFrame();
        ASSERT_FALSE(rack.empty());
        seen[rack.back() - '0'] = true;
    }
    EXPECT_TRUE(seen[1] && seen[2]);
}

}  // namespace
