// A seeded autoplay match against the computer written to a real history file and read back ball
// for ball against the match's own report.

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cstdio>
#include <filesystem>

#include "app/Autoplay.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/Text.h"
#include "game/history/HistoryStore.h"
#include "game/scenes/GameContent.h"

using namespace app;
namespace fs = std::filesystem;

TEST(HistoryOfAnAutoplayMatch, ReadsBackBallForBallAsTheSheetShowedIt) {
    const fs::path file = fs::temp_directory_path() / ("alleycraft-history-" + std::to_string(getpid()) + ".sqlite");
    fs::remove(file);
    {
        // One earlier game of 50, for the match to beat.
        std::string error;
        auto store = Alleycraft::HistoryStore::open(file, error);
        ASSERT_TRUE(store) << error;
        Alleycraft::MatchRecord earlier;
        earlier.opponent = "solo";
        earlier.games.push_back({});
        earlier.games[0].total = 50;
        ASSERT_TRUE(store->save(earlier, error)) << error;
    }
    engine::Log::setEchoToStderr(false);
    AutoplayReport report;
    std::string notice;
    bool noticeShown = false;
    {
        engine::HeadlessPlatform platform;
        engine::Engine engine(platform);
        engine.random().seed(21);
        Alleycraft::registerGameContent(engine);
        ASSERT_NE(Alleycraft::HistoryStore::install(engine, file), nullptr);
        AutoplaySetup setup;
        setup.opponent = 1;
        setup.alley = 3;
        setup.difficulty = 2;
        setup.botSeed = 8;
        report = runAutoplay(engine, platform, setup);
        if (engine::GameObject* o = engine.find("RecordNotice")) {
            noticeShown = o->activeInHierarchy();
            notice = o->getComponent<engine::ui::Text>()->text;
        }
    }
    engine::Log::setEchoToStderr(true);
    ASSERT_TRUE(report.finished) << report.failure;

    std::string error;
    auto store = Alleycraft::HistoryStore::open(file, error);
    ASSERT_TRUE(store) << error;
    const std::vector<Alleycraft::MatchRecord> matches = store->load(error);
    store.reset();
    fs::remove(file);
    ASSERT_EQ(matches.size(), 2u) << error;
    const Alleycraft::MatchRecord& m = matches[1];
    EXPECT_EQ(m.alley, 3);
    EXPECT_EQ(m.opponent, "computer");
    EXPECT_EQ(m.difficulty, 2);
    EXPECT_EQ(m.oilPattern, "sport 45 ft");
    EXPECT_EQ(m.playedAt.size(), 20u) << m.playedAt;
    ASSERT_EQ(m.games.size(), 2u);
    // The results panel says what the match beat: the earlier 50, and so the average of 50 too.
    char average[64];
    std::snprintf(average, sizeof average, "Best average yet: %.1f!", (50 + m.games[0].total) / 2.0);
    EXPECT_TRUE(noticeShown);
    EXPECT_EQ(notice, "New high game: " + std::to_string(m.games[0].total) + "!   " + average);
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE("player " + std::to_string(p + 1));
        const Alleycraft::GameRecord& g = m.games[static_cast<std::size_t>(p)];
        const PlayerResult& r = report.players[static_cast<std::size_t>(p)];
        EXPECT_EQ(g.player, p);
        EXPECT_EQ(g.computer, p == 1);
        EXPECT_EQ(g.total, r.total);
        EXPECT_EQ(std::vector<int>(g.frameTotals.begin(), g.frameTotals.end()), r.frames);
        std::vector<ScoredBall> scored;
        for (const ScoredBall& b : report.balls)
            if (b.player == p) scored.push_back(b);
        std::vector<std::string> sheetMarks;  // the boxes the sheet filled, in throw order
        for (const auto& frame : r.marks)
            for (const std::string& box : frame)
                if (!box.empty()) sheetMarks.push_back(box);
        ASSERT_EQ(g.balls.size(), scored.size());
        ASSERT_EQ(g.balls.size(), sheetMarks.size());
        int standing = 10;
        for (std::size_t i = 0; i < scored.size(); ++i) {
            const Alleycraft::BallRecord& b = g.balls[i];
            EXPECT_EQ(b.frame, scored[i].frame) << i;
            EXPECT_EQ(b.ball, scored[i].ball) << i;
            EXPECT_EQ(b.pins, scored[i].pins) << i;
            EXPECT_EQ(b.gutter, scored[i].gutter) << i;
            EXPECT_EQ(b.mark, sheetMarks[i]) << i;
            // The pins left standing agree with the count: the rack less what the balls took.
            standing = (b.ball == 1 || standing == 0 ? 10 : standing) - b.pins;
            ASSERT_NE(b.standing, Alleycraft::UNKNOWN_PINS) << i;
            EXPECT_EQ(std::popcount(static_cast<unsigned>(b.standing)), standing) << i;
        }
    }
}
