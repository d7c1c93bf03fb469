// The match history on a real SQLite file in a temporary folder: a match read back as written, two
// processes writing at once, damaged files kept aside, an older file brought forward, and paths that
// are not the game's to touch left exactly as they are.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Database.h"
#include "game/history/HistoryFigures.h"
#include "game/history/HistoryStore.h"

using namespace Alleycraft;
namespace fs = std::filesystem;

namespace {

class HistoryFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "history-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "history.sqlite";
    }
    void TearDown() override { fs::remove_all(dir); }

    std::unique_ptr<HistoryStore> open() {
        std::string error;
        auto store = HistoryStore::open(file, error);
        EXPECT_TRUE(store) << error;
        return store;
    }

    fs::path dir, file;
};

MatchRecord sampleMatch(int alley) {
    MatchRecord m;
    m.playedAt = "2026-12-25T20:00:00Z";
    m.alley = alley;
    m.opponent = "computer";
    m.difficulty = 2;
    m.oilPattern = "house, \"short\"";  // a comma and quotes, for the CSV
    for (int player = 0; player < 2; ++player) {
        GameRecord g;
        g.player = player;
        g.computer = player == 1;
        for (int f = 0; f < 10; ++f) {
            BallRecord first{f, 1, 7 + player, false, std::to_string(7 + player), player ? 0x200 : 0x240};
            BallRecord second{f, 2, 0, true, "0", player ? 0x200 : 0x240};
            g.balls.push_back(first);
            g.balls.push_back(second);
            g.frameTotals[static_cast<std::size_t>(f)] = (f + 1) * (7 + player);
        }
        g.total = 10 * (7 + player);
        m.games.push_back(g);
    }
    m.games[0].balls[3].standing = UNKNOWN_PINS;
    return m;
}

void expectSame(const MatchRecord& a, const MatchRecord& b) {
    EXPECT_EQ(a.playedAt, b.playedAt);
    EXPECT_EQ(a.alley, b.alley);
    EXPECT_EQ(a.oilPattern, b.oilPattern);
    EXPECT_EQ(a.opponent, b.opponent);
    EXPECT_EQ(a.difficulty, b.difficulty);
    ASSERT_EQ(a.games.size(), b.games.size());
    for (std::size_t i = 0; i < a.games.size(); ++i) {
        const GameRecord &x = a.games[i], &y = b.games[i];
        EXPECT_EQ(x.player, y.player);
        EXPECT_EQ(x.computer, y.computer);
        EXPECT_EQ(x.total, y.total);
        EXPECT_EQ(x.frameTotals, y.frameTotals);
        ASSERT_EQ(x.balls.size(), y.balls.size());
        for (std::size_t k = 0; k < x.balls.size(); ++k) {
            EXPECT_EQ(x.balls[k].frame, y.balls[k].frame) << k;
            EXPECT_EQ(x.balls[k].ball, y.balls[k].ball) << k;
            EXPECT_EQ(x.balls[k].pins, y.balls[k].pins) << k;
            EXPECT_EQ(x.balls[k].gutter, y.balls[k].gutter) << k;
            EXPECT_EQ(x.balls[k].mark, y.balls[k].mark) << k;
            EXPECT_EQ(x.balls[k].standing, y.balls[k].standing) << k;
        }
    }
}

TEST_F(HistoryFile, AMatchReadsBackAsItWasWrittenAndExportsOneRowABall) {
    MatchRecord m = sampleMatch(3);
    MatchRecord solo;
    solo.playedAt = "2026-12-25T21:00:00Z";
    solo.opponent = "solo";
    solo.games.push_back(sampleMatch(1).games[0]);
    {
        auto store = open();
        std::string error;
        ASSERT_TRUE(store->save(m, error)) << error;
        ASSERT_TRUE(store->save(solo, error)) << error;
        EXPECT_GT(m.id, 0);
    }
    std::string error;
    const std::vector<MatchRecord> back = open()->load(error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(back.size(), 2u);
    expectSame(back[0], m);
    expectSame(back[1], solo);
    EXPECT_EQ(back[1].difficulty, -1);
    EXPECT_EQ(back[1].oilPattern, "");

    const std::string csv = historyCsv(back);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 40 + 20);
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "match,played_at,alley,oil_pattern,opponent,difficulty,player,computer,frame,ball,pins,gutter,mark,"
              "standing_after,frame_total,game_total");
    EXPECT_NE(csv.find("\n1,2026-12-25T20:00:00Z,3,\"house, \"\"short\"\"\",computer,2,1,0,1,1,7,0,7,7 10,7,70\n"),
              std::string::npos)
        << csv.substr(0, 400);
}

TEST_F(HistoryFile, TwoProcessesWritingAtOnceLoseNothing) {
    { open(); }  // created first, so both writers meet an existing file
    constexpr int MATCHES = 25;
    std::vector<pid_t> children;
    for (int writer = 1; writer <= 2; ++writer) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            std::string error;
            auto store = HistoryStore::open(file, error);
            int failures = store ? 0 : 1;
            for (int i = 0; store && i < MATCHES; ++i) {
                MatchRecord m = sampleMatch(writer);
                if (!store->save(m, error)) ++failures;
            }
            _exit(failures);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed " << WEXITSTATUS(status);
    }
    std::string error;
    const std::vector<MatchRecord> back = open()->load(error);
    ASSERT_EQ(back.size(), 2u * MATCHES) << error;
    int byWriter[3] = {0, 0, 0};
    for (const MatchRecord& m : back) {
        ++byWriter[m.alley];
        ASSERT_EQ(m.games.size(), 2u);
        EXPECT_EQ(m.games[0].balls.size(), 20u);
    }
    EXPECT_EQ(byWriter[1], MATCHES);
    EXPECT_EQ(byWriter[2], MATCHES);
}

TEST_F(HistoryFile, ADamagedFileIsKeptAsideAndANewOneStarted) {
    struct Damage {
        const char* name;
        std::function<void(const fs::path&)> apply;
    };
    const std::vector<Damage> damages = {
        {"not a database at all",
         [](const fs::path& f) {
             std::ofstream out(f, std::ios::binary | std::ios::trunc);
             for (int i = 0; i < 200; ++i) out << "these are not the pages of a database ";
         }},
        {"pages overwritten behind an intact header",
         [this](const fs::path& f) {
             {
                 auto store = open();
                 for (int i = 0; i < 20; ++i) {
                     MatchRecord m = sampleMatch(1);
                     std::string error;
                     ASSERT_TRUE(store->save(m, error)) << error;
                 }
             }
             std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
             io.seekp(4096 + 200);
             for (int i = 0; i < 3000; ++i) io.put(static_cast<char>(0xA5 ^ i));
         }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        d.apply(file);
        const auto before = fs::file_size(file);
        auto store = open();
        ASSERT_TRUE(store);
        ASSERT_FALSE(store->movedAside().empty());
        EXPECT_TRUE(fs::exists(store->movedAside()));
        EXPECT_EQ(fs::file_size(store->movedAside()), before);
        std::string error;
        EXPECT_TRUE(store->load(error).empty());
        MatchRecord m = sampleMatch(2);
        EXPECT_TRUE(store->save(m, error)) << error;
        EXPECT_EQ(store->load(error).size(), 1u);
    }
}

TEST_F(HistoryFile, AnOlderFileIsBroughtForwardWithItsMatches) {
    {
        // The first schema, as the game wrote it before it kept the standing pins.
        std::string error;
        auto db = engine::Database::open(file, error);
        ASSERT_TRUE(db) << error;
        ASSERT_TRUE(
            db->exec("CREATE TABLE matches(id INTEGER PRIMARY KEY, played_at TEXT NOT NULL, alley INTEGER NOT NULL,"
                     "  opponent TEXT NOT NULL, difficulty INTEGER);"
                     "CREATE TABLE games(id INTEGER PRIMARY KEY, match_id INTEGER NOT NULL REFERENCES matches(id),"
                     "  player INTEGER NOT NULL, computer INTEGER NOT NULL, total INTEGER NOT NULL);"
                     "CREATE TABLE frames(game_id INTEGER NOT NULL, frame INTEGER NOT NULL, total INTEGER NOT NULL,"
                     "  PRIMARY KEY(game_id, frame));"
                     "CREATE TABLE balls(game_id INTEGER NOT NULL, seq INTEGER NOT NULL, frame INTEGER NOT NULL,"
                     "  ball INTEGER NOT NULL, pins INTEGER NOT NULL, gutter INTEGER NOT NULL, mark TEXT NOT NULL,"
                     "  PRIMARY KEY(game_id, seq));"
                     "INSERT INTO matches VALUES(1, '2025-01-02T03:04:05Z', 2, 'solo', NULL);"
                     "INSERT INTO games VALUES(1, 1, 0, 0, 90);"
                     "PRAGMA user_version=1;",
                     error))
            << error;
        engine::Statement ball = db->prepare("INSERT INTO balls VALUES(1, ?, ?, ?, ?, 0, ?)");
        engine::Statement frame = db->prepare("INSERT INTO frames VALUES(1, ?, ?)");
        for (int f = 0; f < 10; ++f) {
            for (int b = 0; b < 2; ++b) {
                ball.reset();
                ball.bind(1, 2 * f + b).bind(2, f).bind(3, b + 1).bind(4, b ? 0 : 9).bind(5, b ? "0" : "9");
                ball.step();
                ASSERT_TRUE(ball.ok()) << ball.error();
            }
            frame.reset();
            frame.bind(1, f).bind(2, 9 * (f + 1));
            frame.step();
        }
    }
    auto store = open();
    std::string error;
    std::vector<MatchRecord> back = store->load(error);
    ASSERT_EQ(back.size(), 1u) << error;
    EXPECT_EQ(back[0].alley, 2);
    EXPECT_EQ(back[0].oilPattern, "");
    ASSERT_EQ(back[0].games.size(), 1u);
    EXPECT_EQ(back[0].games[0].frameTotals[9], 90);
    EXPECT_EQ(back[0].games[0].balls[0].standing, UNKNOWN_PINS);
    // The figures still count what the old file knows: ten 9s leave one pin each.
    const HistoryFigures f = computeFigures(back);
    EXPECT_EQ(f.singlePinLeft, 10);
    EXPECT_EQ(f.leaveBalls, 0);

    MatchRecord m = sampleMatch(1);
    ASSERT_TRUE(store->save(m, error)) << error;
    store.reset();
    auto db = engine::Database::open(file, error);
    EXPECT_EQ(db->userVersion(), HistoryStore::SCHEMA_VERSION);
    EXPECT_EQ(open()->load(error).size(), 2u);
}

TEST_F(HistoryFile, AFileFromANewerGameIsReadButNeverWritten) {
    {
        auto store = open();
        MatchRecord m = sampleMatch(1);
        std::string error;
        ASSERT_TRUE(store->save(m, error));
        auto db = engine::Database::open(file, error);
        ASSERT_TRUE(db->setUserVersion(HistoryStore::SCHEMA_VERSION + 5, error));
    }
    auto store = open();
    std::string error;
    EXPECT_EQ(store->load(error).size(), 1u);
    MatchRecord m = sampleMatch(2);
    EXPECT_FALSE(store->save(m, error));
    EXPECT_EQ(store->load(error).size(), 1u);
}

// Every name under `root` with what it is: a link's target, a file's bytes, or its kind.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
        const fs::file_status st = e.symlink_status();
        std::string what;
        if (fs::is_symlink(st)) {
            what = "link to " + fs::read_symlink(e.path()).string();
        } else if (fs::is_regular_file(st)) {
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            what = "file " + bytes.str();
        } else {
            what = fs::is_directory(st) ? "folder" : "other";
        }
        out[fs::relative(e.path(), root).string()] = what;
    }
    return out;
}

TEST_F(HistoryFile, APathThatIsNotTheGamesIsLeftAsItIs) {
    const fs::path elsewhere = dir / "elsewhere";
    fs::create_directories(elsewhere);
    struct Case {
        const char* what;
        std::function<bool()> make;  // false: this case cannot be made here
        const char* says;
    };
    const auto linkTo = [&](const fs::path& target) {
        fs::create_symlink(target, file);
        return true;
    };
    const Case cases[] = {
        {"a link to the user's own file that is not a database",
         [&] {
             std::ofstream(elsewhere / ".profile") << "export PATH=$HOME/bin:$PATH\n";
             return linkTo(elsewhere / ".profile");
         },
         "which is not an SQLite database"},
        {"a link to an empty file",
         [&] { return std::ofstream(elsewhere / "empty").good() && linkTo(elsewhere / "empty"); },
         "which is not an SQLite database"},
        {"a link to a folder", [&] { return linkTo(elsewhere); }, "which is not a regular file"},
        {"a dangling link", [&] { return linkTo(elsewhere / "missing" / "history.sqlite"); }, "which does not exist"},
        {"a link to a FIFO",
         [&] { return ::mkfifo((elsewhere / "fifo").c_str(), 0600) == 0 && linkTo(elsewhere / "fifo"); },
         "which is not a regular file"},
        {"a FIFO", [&] { return ::mkfifo(file.c_str(), 0600) == 0; }, "is not a regular file"},
        {"a folder", [&] { return fs::create_directory(file); }, "is not a regular file"},
        {"a link to another user's database",
         [&] {
             // Only root can give a file away.
             const fs::path theirs = elsewhere / "theirs.sqlite";
             std::string error;
             if (!engine::Database::open(theirs, error)) return false;
             return ::geteuid() == 0 && ::chown(theirs.c_str(), 65534, 65534) == 0 && linkTo(theirs);
         },
         "which belongs to another user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(elsewhere);
        fs::remove_all(file);
        fs::create_directories(elsewhere);
        if (!c.make()) continue;
        const auto before = snapshot(dir);
        std::string error;
        EXPECT_FALSE(HistoryStore::open(file, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(snapshot(dir), before);
    }
}

TEST_F(HistoryFile, ALinkToTheUsersOwnHistoryIsWrittenThrough) {
    const fs::path kept = dir / "dotfiles" / "history.sqlite";
    fs::create_directories(kept.parent_path());
    {
        std::string error;
        auto store = HistoryStore::open(kept, error);
        ASSERT_TRUE(store) << error;
        MatchRecord m = sampleMatch(1);
        ASSERT_TRUE(store->save(m, error)) << error;
    }
    fs::create_symlink(kept, file);
    auto store = open();
    ASSERT_TRUE(store);
    MatchRecord m = sampleMatch(2);
    std::string error;
    ASSERT_TRUE(store->save(m, error)) << error;
    store.reset();
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file)));
    auto again = HistoryStore::open(kept, error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->load(error).size(), 2u);
}

}  // namespace
