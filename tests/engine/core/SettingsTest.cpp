#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace fs = std::filesystem;

namespace engine {
struct SettingsTestAccess {
    static void setBeforeRename(std::function<bool(const fs::path&)> hook) {
        Settings::m_beforeRename = std::move(hook);
    }
};
}  // namespace engine

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Settings;
using engine::SettingsTestAccess;

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "settings-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_file = m_dir / "settings.json";
    }
    void TearDown() override {
        SettingsTestAccess::setBeforeRename(nullptr);
        fs::remove_all(m_dir);
    }
    std::vector<fs::path> filesIn(const fs::path& dir) const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path());
        return out;
    }

    fs::path m_dir;
    fs::path m_file;
};

TEST_F(SettingsTest, ValuesSurviveReopenWithTheirTypes) {
    const fs::path nested = m_dir / "a" / "b" / "settings.json";
    {
        Settings s(nested);
        s.setInt("Alley", 3);
        s.setInt("Alley", 4);  // overwrite
        s.setInt("Low", std::numeric_limits<int>::min());
        s.setInt("High", std::numeric_limits<int>::max());
        s.setFloat("AudioVolume", 0.7f);
        s.setFloat("Whole", 1.0f);
        s.setFloat("Tiny", 1e-30f);
        s.setFloat("Big", std::numeric_limits<float>::max());
        s.setInt("Switched", 5);
        s.setFloat("Switched", 2.5f);
        s.setInt("Gone", 1);
        s.deleteKey("Gone");
    }
    LogCapture log;
    Settings s(nested);
    EXPECT_EQ(s.getInt("Alley"), 4);
    EXPECT_EQ(s.getInt("Low"), std::numeric_limits<int>::min());
    EXPECT_EQ(s.getInt("High"), std::numeric_limits<int>::max());
    EXPECT_EQ(s.getFloat("AudioVolume"), 0.7f);
    EXPECT_EQ(s.getFloat("Tiny"), 1e-30f);
    EXPECT_EQ(s.getFloat("Big"), std::numeric_limits<float>::max());
    EXPECT_EQ(s.getFloat("Switched"), 2.5f);
    EXPECT_FALSE(s.hasKey("Gone"));
    // A float stays a float even when whole; an int reads as a float on request.
    EXPECT_EQ(s.getInt("Whole", -1), -1);
    EXPECT_EQ(s.getFloat("Whole"), 1.0f);
    EXPECT_EQ(s.getInt("Switched", -1), -1);
    EXPECT_EQ(s.getFloat("Alley"), 4.0f);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_NE(readBytes(nested).find("0.7"), std::string::npos) << "floats are written in short form";
}

TEST_F(SettingsTest, MissingFileAndMissingKeysGiveDefaultsSilently) {
    LogCapture log;
    Settings s(m_file);
    EXPECT_EQ(s.getInt("Rank"), 0);
    EXPECT_EQ(s.getInt("AIDifficultyX", 1), 1);
    EXPECT_EQ(s.getFloat("AudioVolume", 1.0f), 1.0f);
    EXPECT_FALSE(s.hasKey("Rank"));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(fs::exists(m_file)) << "reading alone creates nothing";
}

TEST_F(SettingsTest, WriteInterruptedBeforeRenameLeavesOldFileIntact) {
    {
        Settings s(m_file);
        s.setInt("Alley", 2);
        s.setFloat("AudioVolume", 1.0f);
    }
    const std::string before = readBytes(m_file);
    fs::path leftover;
    // Cut the temporary file in half and stop, as if the process died mid-write.
    SettingsTestAccess::setBeforeRename([&](const fs::path& temp) {
        leftover = temp;
        fs::resize_file(temp, fs::file_size(temp) / 2);
        return false;
    });
    {
        LogCapture log;
        Settings s(m_file);
        s.setInt("Alley", 7);
        EXPECT_EQ(s.getInt("Alley"), 7) << "the change is kept in memory";
        EXPECT_EQ(log.count(LogLevel::Warning), 1);
    }
    SettingsTestAccess::setBeforeRename(nullptr);
    ASSERT_TRUE(fs::exists(leftover));
    EXPECT_EQ(readBytes(m_file), before);

    LogCapture log;
    Settings s(m_file);
    EXPECT_EQ(s.getInt("Alley"), 2);
    EXPECT_EQ(s.getFloat("AudioVolume"), 1.0f);
    EXPECT_TRUE(log.lines().empty()) << "a stale temporary file is not an error";

    s.setInt("Alley", 9);
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_EQ(Settings(m_file).getInt("Alley"), 9);
}

TEST_F(SettingsTest, FailedWritesWarnOnceAndCatchUpWhenWritingWorksAgain) {
    // A regular file where the folder should be: fails for root too, unlike a read-only folder.
    const fs::path blocker = m_dir / "blocker";
    writeBytes(blocker, "x");
    const fs::path file = blocker / "settings.json";

    LogCapture log;
    Settings s(file);
    s.setInt("Alley", 1);
    s.setFloat("AudioVolume", 0.5f);
    EXPECT_EQ(s.getInt("Alley"), 1);
    EXPECT_EQ(s.getFloat("AudioVolume"), 0.5f);
    ASSERT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_NE(log.lines()[0].find(file.string()), std::string::npos);

    fs::remove(blocker);
    s.setInt("Enemy", 2);
    Settings reread(file);
    EXPECT_EQ(reread.getInt("Alley"), 1);
    EXPECT_EQ(reread.getFloat("AudioVolume"), 0.5f);
    EXPECT_EQ(reread.getInt("Enemy"), 2);
}

TEST_F(SettingsTest, NonFiniteFloatIsRefusedSoTheFileStaysValid) {
    Settings s(m_file);
    s.setFloat("AudioVolume", 1.0f);
    LogCapture log;
    s.setFloat("AudioVolume", std::nanf(""));
    s.setFloat("Other", std::numeric_limits<float>::infinity());
    EXPECT_EQ(log.count(LogLevel::Warning), 2);
    EXPECT_EQ(s.getFloat("AudioVolume"), 1.0f);
    EXPECT_FALSE(s.hasKey("Other"));
    s.setInt("Alley", 1);
    log.clear();
    EXPECT_EQ(Settings(m_file).getFloat("AudioVolume"), 1.0f);
    EXPECT_TRUE(log.lines().empty());
}

struct BadFile {
    const char* name;
    std::string bytes;
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class SettingsBadFileTest : public SettingsTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SettingsBadFileTest, IsKeptAsideUnchangedAndDefaultsApply) {
    const std::string bytes = GetParam().bytes;
    writeBytes(m_file, bytes);

    LogCapture log;
    Settings s(m_file);
    EXPECT_FALSE(s.hasKey("Alley")) << "nothing from a bad file is used";
    EXPECT_EQ(s.getInt("Alley", 5), 5);

    ASSERT_FALSE(fs::exists(m_file));
    auto files = filesIn(m_dir);
    ASSERT_EQ(files.size(), 1u);
    const fs::path aside = files[0];
    EXPECT_EQ(aside.filename().string().rfind("settings.json.bad-", 0), 0u) << aside;
    EXPECT_EQ(readBytes(aside), bytes);

    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    const std::string warning = log.lines()[0];
    EXPECT_NE(warning.find(m_file.string() + "'"), std::string::npos) << warning;
    EXPECT_NE(warning.find(aside.string()), std::string::npos) << warning;

    // The next change starts a fresh, valid file beside the kept one.
    s.setInt("Enemy", 1);
    log.clear();
    EXPECT_EQ(Settings(m_file).getInt("Enemy"), 1);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(readBytes(aside), bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsBadFileTest,
                         ::testing::Values(BadFile{"Truncated", "{\"Alley\": 2, \"En"}, BadFile{"Empty", ""},
                                           BadFile{"Garbage", std::string("\xff\xfe\0\x01 junk", 9)},
                                           BadFile{"ArrayRoot", "[1, 2]"}, BadFile{"NumberRoot", "42"},
                                           // Valid JSON, but past the size cap: a wrong file named by mistake.
                                           BadFile{"LargerThanTheCap",
                                                   "{\"Alley\": 2" + std::string(Settings::MAX_FILE_BYTES, ' ') + "}"}),
                         [](const auto& info) { return std::string(info.param.name); });

// One bad key costs only itself: the others are used and stay in the file, the file as it was is kept
// aside byte for byte, and the warning names the key.
class SettingsBadKeyTest : public SettingsTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SettingsBadKeyTest, IsDroppedAloneAndTheFileIsKeptAside) {
    const std::string bytes = "{\"AIDifficultyX\": " + GetParam().bytes + ", \"Volume\": 0.7, \"Alley\": 2}";
    writeBytes(m_file, bytes);
    fs::permissions(m_file, fs::perms(0640));

    LogCapture log;
    Settings s(m_file);
    EXPECT_FALSE(s.hasKey("AIDifficultyX"));
    EXPECT_EQ(s.getInt("AIDifficultyX", 1), 1);
    EXPECT_EQ(s.getFloat("Volume"), 0.7f);
    EXPECT_EQ(s.getInt("Alley"), 2);

    ASSERT_EQ(log.count(LogLevel::Warning), 1);
    const std::string warning = log.lines()[0];
    EXPECT_NE(warning.find("\"AIDifficultyX\""), std::string::npos) << warning;
    std::vector<fs::path> aside;
    for (const auto& f : filesIn(m_dir))
        if (f != m_file) aside.push_back(f);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].filename().string().rfind("settings.json.bad-", 0), 0u) << aside[0];
    EXPECT_EQ(readBytes(aside[0]), bytes);
    EXPECT_NE(warning.find(aside[0].string()), std::string::npos) << warning;

    // The file now holds the good keys only, so the next start is quiet.
    log.clear();
    Settings again(m_file);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(again.getFloat("Volume"), 0.7f);
    EXPECT_EQ(again.getInt("Alley"), 2);
    EXPECT_FALSE(again.hasKey("AIDifficultyX"));
    EXPECT_EQ(fs::status(m_file).permissions() & fs::perms::all, fs::perms(0640));
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsBadKeyTest,
                         ::testing::Values(BadFile{"String", "\"hard\""}, BadFile{"Array", "[2]"},
                                           BadFile{"Bool", "true"}, BadFile{"Null", "null"},
                                           BadFile{"Object", "{\"x\": 1}"}, BadFile{"IntTooBig", "3000000000"},
                                           BadFile{"IntTooSmall", "-3000000000"}, BadFile{"FloatTooBig", "1e300"},
                                           // Words some JSON writers use, which JSON readers refuse outright.
                                           BadFile{"NaN", "NaN"}, BadFile{"Infinity", "Infinity"},
                                           BadFile{"MinusInfinity", "-Infinity"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A key whose name is not UTF-8 (a hand edit in another encoding) costs only itself, like a bad value.
TEST_F(SettingsTest, AKeyNamedInBytesThatAreNotUtf8IsDroppedAlone) {
    const std::string bytes = "{\"Vol\xe9\": 0.5, \"Alley\": 2, \"Caf\xc3\xa9\": 1}";
    writeBytes(m_file, bytes);
    LogCapture log;
    Settings s(m_file);
    EXPECT_EQ(s.getInt("Alley"), 2);
    EXPECT_EQ(s.getInt("Caf\xc3\xa9"), 1) << "a name in UTF-8 is kept";
    ASSERT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_NE(log.lines()[0].find("UTF-8"), std::string::npos) << log.lines()[0];
    int aside = 0;
    for (const auto& f : filesIn(m_dir)) aside += f != m_file && readBytes(f) == bytes ? 1 : 0;
    EXPECT_EQ(aside, 1);
    log.clear();
    Settings again(m_file);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(again.getInt("Alley"), 2);
}

TEST_F(SettingsTest, AKeyThatWouldPassTheSizeCapIsRefusedByName) {
    Settings s(m_file);
    s.setInt("Alley", 1);
    const std::string huge(Settings::MAX_FILE_BYTES, 'k');
    LogCapture log;
    s.setInt(huge, 1);
    EXPECT_FALSE(s.hasKey(huge));
    ASSERT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_NE(log.lines()[0].find("kkkk"), std::string::npos);
    EXPECT_NE(log.lines()[0].find(std::to_string(Settings::MAX_FILE_BYTES)), std::string::npos);
    s.setInt("Enemy", 2);  // the store goes on working
    Settings reread(m_file);
    EXPECT_EQ(reread.getInt("Alley"), 1);
    EXPECT_EQ(reread.getInt("Enemy"), 2);
}

TEST_F(SettingsTest, ModeIsKeptAndASymlinkedFileIsWrittenThroughToItsTarget) {
    fs::create_directory(m_dir / "dotfiles");
    const fs::path real = m_dir / "dotfiles" / "alleycraft.json";
    writeBytes(real, "{\"Alley\": 1}");
    fs::permissions(real, fs::perms(0600));
    fs::create_symlink("dotfiles/alleycraft.json", m_file);

    Settings s(m_file);
    EXPECT_EQ(s.getInt("Alley"), 1);
    s.setInt("Enemy", 2);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(m_file))) << "the link is not replaced by a file";
    EXPECT_EQ(Settings(real).getInt("Enemy"), 2);
    EXPECT_EQ(Settings(real).getInt("Alley"), 1);
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, fs::perms(0600));
    std::vector<fs::path> files = filesIn(m_dir / "dotfiles");
    EXPECT_EQ(files.size(), 1u) << "no temporary file is left beside the target";
}

TEST_F(SettingsTest, PlantedLinksBesideTheFileAreNeverWrittenThrough) {
    const fs::path victim = m_dir / "victim";
    writeBytes(victim, "precious");
    // The old fixed temporary name, and a stale name of the kind writers use now.
    fs::create_symlink(victim, m_dir / "settings.json.tmp");
    fs::create_symlink(victim, m_dir / "settings.json.tmp-1-0000000000000000");
    Settings s(m_file);
    s.setInt("Alley", 3);
    s.setInt("Alley", 4);
    EXPECT_EQ(readBytes(victim), "precious");
    EXPECT_EQ(Settings(m_file).getInt("Alley"), 4);
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(m_file)));
}

TEST_F(SettingsTest, KeepingAsideNeverReplacesAnEarlierCopy) {
    writeBytes(m_file, "first {");
    Settings first(m_file);
    writeBytes(m_file, "second {");
    Settings second(m_file);  // usually within the same second, so the names would clash

    std::vector<std::string> kept;
    for (const auto& f : filesIn(m_dir)) kept.push_back(readBytes(f));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first {", "second {"}));
}

// A folder named in the file's place (the settings' own folder, by mistake) is the player's: it keeps
// its name and contents, and the run plays on its defaults in memory.
TEST_F(SettingsTest, FolderInPlaceOfTheFileIsLeftAsItIs) {
    fs::create_directory(m_file);
    writeBytes(m_file / "inside", "kept");
    LogCapture log;
    Settings s(m_file);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("is a folder, not a file; it is left as it is"), std::string::npos);
    s.setInt("Alley", 1);
    EXPECT_EQ(s.getInt("Alley"), 1);
    EXPECT_TRUE(fs::is_directory(m_file));
    EXPECT_EQ(readBytes(m_file / "inside"), "kept");
    EXPECT_EQ(filesIn(m_dir).size(), 1u);
}

struct PathCase {
    const char* name;
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::string expected;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class SettingsPathTest : public ::testing::TestWithParam<PathCase> {
protected:
    void SetUp() override { m_saved = {get("XDG_CONFIG_HOME"), get("HOME")}; }
    void TearDown() override {
        put("XDG_CONFIG_HOME", m_saved[0]);
        put("HOME", m_saved[1]);
    }
    static std::optional<std::string> get(const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    }
    static void put(const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    }
    std::array<std::optional<std::string>, 2> m_saved;
};

TEST_P(SettingsPathTest, FollowsXdgThenHome) {
    put("XDG_CONFIG_HOME", GetParam().xdg);
    put("HOME", GetParam().home);
    // The folder is the product's, as the program names it.
    EXPECT_EQ(Settings::defaultPath("lanes"), fs::path(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsPathTest,
    ::testing::Values(PathCase{"XdgWins", "/cfg", "/home/u", "/cfg/lanes/settings.json"},
                      PathCase{"XdgUnset", std::nullopt, "/home/u", "/home/u/.config/lanes/settings.json"},
                      PathCase{"XdgEmpty", "", "/home/u", "/home/u/.config/lanes/settings.json"},
                      PathCase{"XdgRelativeIsIgnored", "cfg", "/home/u", "/home/u/.config/lanes/settings.json"},
                      PathCase{"NeitherSet", std::nullopt, std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// Several copies of the game share one file: real processes, real locks.
namespace shared_file {

struct Pipe {
    int fd[2] = {-1, -1};
    Pipe() { EXPECT_EQ(::pipe(fd), 0); }
    ~Pipe() {
        for (int f : fd)
            if (f >= 0) ::close(f);
    }
    void signal() { ASSERT_EQ(::write(fd[1], "x", 1), 1); }
    bool wait() {
        char c;
        return ::read(fd[0], &c, 1) == 1;
    }
};

// Runs `body` in a child process; the child's exit code is 0 when body returned true.
pid_t spawn(const std::function<bool()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body() ? 0 : 1);
    return pid;
}

int exitCode(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST_F(SettingsTest, TwoProcessesWritingAtOnceNeverTearTheFileOrLoseAKey) {
    constexpr int KEYS = 40;
    Settings(m_file).setInt("Start", 1);
    auto writer = [&](char tag) {
        return [this, tag] {
            Settings s(m_file);
            for (int i = 0; i < KEYS; ++i) s.setInt(std::string(1, tag) + std::to_string(i), i);
            s.deleteKey("Start");
            return true;
        };
    };
    const pid_t a = spawn(writer('A')), b = spawn(writer('B'));
    // Meanwhile the live file must always be whole JSON.
    int torn = 0, reads = 0;
    for (int left = 2; left > 0;) {
        left = 0;
        for (pid_t p : {a, b}) left += ::waitpid(p, nullptr, WNOHANG) == 0 ? 1 : 0;
        const std::string text = readBytes(m_file);
        ++reads;
        if (!nlohmann::json::accept(text)) ++torn;
        if (left == 0) break;
    }
    // Both children were reaped by the loop above.
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";

    LogCapture log;
    Settings s(m_file);
    EXPECT_TRUE(log.lines().empty());
    for (int i = 0; i < KEYS; ++i) {
        EXPECT_EQ(s.getInt("A" + std::to_string(i), -1), i);
        EXPECT_EQ(s.getInt("B" + std::to_string(i), -1), i);
    }
    EXPECT_FALSE(s.hasKey("Start"));
    EXPECT_EQ(filesIn(m_dir).size(), 1u) << "no temporary file is left";
}

TEST_F(SettingsTest, AWriterWaitsForTheLockThenWritesOnlyItsOwnKeysOnTopOfTheDisk) {
    writeBytes(m_file, "{\"Alley\": 1, \"Enemy\": 0}");
    Pipe loaded, go;
    const pid_t child = spawn([&] {
        Settings s(m_file);  // sees Alley 1, Enemy 0
        loaded.signal();
        if (!go.wait()) return false;
        s.setInt("Enemy", 2);  // blocks until the parent lets go of the lock
        return s.getInt("Alley") == 5 && s.getInt("Rank") == 9;
    });
    ASSERT_TRUE(loaded.wait());
    // Another process changed the file after the child loaded it, and holds the lock.
    writeBytes(m_file, "{\"Alley\": 5, \"Enemy\": 0, \"Rank\": 9}");
    const int folder = ::open(m_dir.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(folder, LOCK_EX), 0);
    go.signal();
    ::usleep(200 * 1000);
    EXPECT_EQ(::waitpid(child, nullptr, WNOHANG), 0) << "the child must wait for the lock";
    EXPECT_EQ(readBytes(m_file), "{\"Alley\": 5, \"Enemy\": 0, \"Rank\": 9}");
    ::close(folder);
    EXPECT_EQ(exitCode(child), 0) << "the child's view after its write includes the other's keys";

    Settings s(m_file);
    EXPECT_EQ(s.getInt("Alley"), 5) << "a key the child did not change is not written back from its memory";
    EXPECT_EQ(s.getInt("Rank"), 9);
    EXPECT_EQ(s.getInt("Enemy"), 2);
}

}  // namespace shared_file
