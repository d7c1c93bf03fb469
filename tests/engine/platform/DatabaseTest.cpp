// The database file under each journal: WAL (the desktop) and the rollback journal the web page uses,
// on a real SQLite file in a temporary folder. A commit leaves the file whole on its own, and a damaged
// file is found (by the journal's pragma or the quick check) and kept aside under either.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Database.h"

namespace {

namespace fs = std::filesystem;
using engine::Database;

struct JournalCase {
    const char* name;
    Database::Journal journal;
    const char* mode;  // what SQLite reports for it
};
const JournalCase JOURNALS[] = {
    {"wal", Database::Journal::Wal, "wal"},
    {"rollback", Database::Journal::Rollback, "delete"},
};

class DatabaseFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "database-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "d.sqlite";
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir, file;
};

TEST_F(DatabaseFile, ACommitIsReadBackUnderEitherJournal) {
    for (const JournalCase& c : JOURNALS) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        std::string error;
        {
            auto db = Database::open(file, error, c.journal);
            ASSERT_TRUE(db) << error;
            {
                engine::Statement mode = db->prepare("PRAGMA journal_mode");
                ASSERT_TRUE(mode.step());
                EXPECT_EQ(mode.columnText(0), c.mode);
            }
            ASSERT_TRUE(db->exec("CREATE TABLE t(v TEXT)", error)) << error;
            ASSERT_TRUE(db->begin(error)) << error;
            engine::Statement insert = db->prepare("INSERT INTO t VALUES(?)");
            insert.bind(1, std::string_view("kept"));
            insert.step();
            ASSERT_TRUE(insert.ok()) << insert.error();
            ASSERT_TRUE(db->commit(error)) << error;
            // The rollback journal is gone once the commit is in: the file alone is the database,
            // which is what the page stores.
            if (c.journal == Database::Journal::Rollback) {
                EXPECT_FALSE(fs::exists(file.string() + "-journal"));
            }
        }
        auto db = Database::open(file, error, c.journal);
        ASSERT_TRUE(db) << error;
        EXPECT_TRUE(db->movedAside().empty());
        engine::Statement read = db->prepare("SELECT v FROM t");
        ASSERT_TRUE(read.step());
        EXPECT_EQ(read.columnText(0), "kept");
    }
}

TEST_F(DatabaseFile, ADamagedFileGoesAsideUnderEitherJournal) {
    for (const JournalCase& c : JOURNALS) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(file, std::ios::binary) << std::string(8192, 'x');
        engine::LogCapture log;
        std::string error;
        auto db = Database::open(file, error, c.journal);
        ASSERT_TRUE(db) << error;
        ASSERT_FALSE(db->movedAside().empty());
        EXPECT_EQ(fs::file_size(db->movedAside()), 8192u);
        EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
        ASSERT_TRUE(db->exec("CREATE TABLE t(v INTEGER); INSERT INTO t VALUES(1)", error)) << error;
        engine::Statement read = db->prepare("SELECT count(*) FROM t");
        ASSERT_TRUE(read.step());
        EXPECT_EQ(read.columnInt(0), 1);
    }
}

}  // namespace
