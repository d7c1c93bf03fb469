// A seeded autoplay match against the computer written to a real history file and read back ball
// for ball against the match's own report; a match whose history cannot be written (a read-only
// folder, a full disk) is told on screen, and play goes on.

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/Autoplay.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/LaneFlow.h"
#include "game/history/HistoryStore.h"
#include "game/scenes/GameContent.h"
#include "game/ui/StorageNotice.h"
#include "tests/support/ChildProcess.h"

using namespace app;
namespace fs = std::filesystem;

namespace {
// Keeps one earlier solo game of `total` in the history at `file`.
void saveEarlierGame(const fs::path& file, int total) {
    std::string error;
    auto store = Alleycraft::HistoryStore::open(file, error);
    ASSERT_TRUE(store) << error;
    Alleycraft::MatchRecord earlier;
    earlier.opponent = "solo";
    earlier.games.push_back({});
    earlier.games[0].total = total;
    ASSERT_TRUE(store->save(earlier, error)) << error;
}
}  // namespace

TEST(HistoryOfAnAutoplayMatch, ReadsBackBallForBallAsTheSheetShowedIt) {
    const fs::path file = fs::temp_directory_path() / ("alleycraft-history-" + std::to_string(getpid()) + ".sqlite");
    fs::remove(file);
    saveEarlierGame(file, 50);  // for the match to beat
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
    EXPECT_EQ(notice, "New high game: " + std::to_string(m.games[0].total) + "!\n" + average);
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

namespace {

// What a solo match on a history that cannot be written showed: whether it ended, the storage
// notice's text and whether it was up, and the history's warnings in the log; and how many matches
// the history read back once open (-1: none was open).
struct Unsaved {
    bool finished = false;
    bool noticeUp = false;
    std::string notice;
    std::string warnings;
    int readBack = -1;
};

// Plays one quick solo match with the history at `file` in a child process, `before` run first (it
// may drop privileges or limit the files' size: none of it reaches this process); false from it ends
// the child at once. `whileOpen` runs once the history is open, before the first ball.
Unsaved playInChild(const fs::path& file, const std::function<bool()>& before, const std::function<void()>& whileOpen) {
    const TestSupport::ChildResult child = TestSupport::inChild([&]() -> std::string {
        if (!before()) ::_exit(3);
        engine::Log::setEchoToStderr(false);
        engine::LogCapture log;
        Unsaved seen;
        {
            engine::HeadlessPlatform platform;
            engine::Engine engine(platform);
            engine.random().seed(5);
            Alleycraft::registerGameContent(engine);
            engine.settings().setInt(Alleycraft::LaneFlow::PACE_KEY, 1);
            if (Alleycraft::HistoryStore* store = Alleycraft::HistoryStore::install(engine, file)) {
                std::string error;
                seen.readBack = static_cast<int>(store->load(error).size());
            }
            whileOpen();
            AutoplaySetup setup;
            setup.opponent = 0;
            setup.alley = 1;
            setup.botSeed = 3;
            seen.finished = runAutoplay(engine, platform, setup).finished;
            if (auto* notice = engine.findObjectOfType<Alleycraft::StorageNotice>()) {
                seen.notice = notice->shown();
                seen.noticeUp = notice->canvasGroup && notice->canvasGroup->alpha > 0.5f;
            }
        }
        for (const auto& e : log.entries())
            if (e.level == engine::LogLevel::Warning && e.text.rfind("HISTORY:", 0) == 0)
                seen.warnings += e.text + "\n";
        return std::string(seen.finished ? "1" : "0") + (seen.noticeUp ? "1" : "0") + std::to_string(seen.readBack) +
               "\n" + seen.notice + "\n" + seen.warnings;
    });
    Unsaved seen;
    const auto eol = child.said.find('\n'), eol2 = child.said.find('\n', eol + 1);
    if (child.exitCode != 0 || eol2 == std::string::npos) {
        ADD_FAILURE() << "the child's match ended with exit code " << child.exitCode;
        return seen;
    }
    seen.finished = child.said[0] == '1';
    seen.noticeUp = child.said[1] == '1';
    seen.readBack = std::stoi(child.said.substr(2, eol - 2));
    seen.notice = child.said.substr(eol + 1, eol2 - eol - 1);
    seen.warnings = child.said.substr(eol2 + 1);
    return seen;
}

class UnwritableHistory : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "history-unwritable-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "history.sqlite";
        // A history with one match in it, as the player's earlier games left it.
        saveEarlierGame(file, 0);
    }
    void TearDown() override {
        ::chmod(dir.c_str(), 0700);
        fs::remove_all(dir);
    }
    // The history still holds only the earlier match.
    void expectOnlyTheEarlierMatch() {
        std::string error;
        auto store = Alleycraft::HistoryStore::open(file, error);
        ASSERT_TRUE(store) << error;
        EXPECT_EQ(store->load(error).size(), 1u) << error;
    }
    fs::path dir, file;
};

// The history may not be written (the game runs as a user who may not write there): in a read-only
// folder not even SQLite's write-ahead log can be made beside the file, and a write-protected file
// takes no change. Either way the history is still read, the log says it is read-only and why, and
// the game over says this game was not saved.
TEST_F(UnwritableHistory, AReadOnlyFolderOrFileIsReadAndToldAtTheGameOver) {
    struct Case {
        mode_t folder, history;
        const char* why;
    };
    for (const Case& c :
         {Case{0555, 0666, "its folder may not be written"}, Case{0777, 0444, "the file may not be written"}}) {
        SCOPED_TRACE(c.why);
        ASSERT_EQ(::chmod(file.c_str(), c.history), 0);
        ASSERT_EQ(::chmod(dir.c_str(), c.folder), 0);
        const bool root = ::geteuid() == 0;
        const Unsaved seen = playInChild(
            file,
            [root] {
                // Root may write anywhere: the match is played as nobody, as a player's own account would.
                constexpr uid_t NOBODY = 65534;
                constexpr gid_t NOGROUP = 65534;
                return !root || (::setgroups(0, nullptr) == 0 && ::setgid(NOGROUP) == 0 && ::setuid(NOBODY) == 0);
            },
            [] {});
        EXPECT_TRUE(seen.finished);
        EXPECT_TRUE(seen.noticeUp);
        EXPECT_EQ(seen.notice, Alleycraft::StorageNotice::NOT_SAVED);
        EXPECT_EQ(seen.readBack, 1) << "the earlier match is read";
        EXPECT_NE(seen.warnings.find("HISTORY: " + file.string() + " is read-only (" + c.why + ")"), std::string::npos)
            << seen.warnings;
        EXPECT_NE(seen.warnings.find("HISTORY: the match was not kept: the history is read-only"), std::string::npos)
            << seen.warnings;
        ::chmod(dir.c_str(), 0700);
        ::chmod(file.c_str(), 0600);
        expectOnlyTheEarlierMatch();
    }
}

// The disk fills during the match (here: the files may grow no further): the save fails, the log
// says why and the game over says this game was not saved.
TEST_F(UnwritableHistory, AFullDiskIsToldAtTheGameOver) {
    const Unsaved seen = playInChild(
        file, [] { return std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR; },
        [] {
            const rlimit full{0, RLIM_INFINITY};
            if (::setrlimit(RLIMIT_FSIZE, &full) != 0) std::abort();
        });
    EXPECT_TRUE(seen.finished);
    EXPECT_TRUE(seen.noticeUp);
    EXPECT_EQ(seen.notice, Alleycraft::StorageNotice::NOT_SAVED);
    EXPECT_NE(seen.warnings.find("HISTORY: the match was not kept: "), std::string::npos) << seen.warnings;
    EXPECT_EQ(seen.readBack, 1);
    expectOnlyTheEarlierMatch();
}

}  // namespace
