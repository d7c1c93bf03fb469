#include "engine/core/Settings.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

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

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsBadFileTest,
    ::testing::Values(BadFile{"Truncated", "{\"Alley\": 2, \"En"}, BadFile{"Empty", ""},
                      BadFile{"Garbage", std::string("\xff\xfe\0\x01 junk", 9)},
                      BadFile{"ArrayRoot", "[1, 2]"}, BadFile{"NumberRoot", "42"},
                      BadFile{"StringValue", "{\"Alley\": \"2\"}"}, BadFile{"ArrayValue", "{\"Alley\": [2]}"},
                      BadFile{"BoolValue", "{\"Alley\": true}"}, BadFile{"NullValue", "{\"Alley\": null}"},
                      BadFile{"ObjectValue", "{\"Alley\": {\"x\": 1}}"},
                      BadFile{"OneBadAmongGood", "{\"Alley\": 2, \"Enemy\": \"one\"}"},
                      BadFile{"IntTooBig", "{\"Alley\": 3000000000}"},
                      BadFile{"FloatTooBig", "{\"AudioVolume\": 1e300}"}),
    [](const auto& info) { return std::string(info.param.name); });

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

TEST_F(SettingsTest, FolderInPlaceOfTheFileIsMovedAside) {
    fs::create_directory(m_file);
    writeBytes(m_file / "inside", "kept");
    LogCapture log;
    Settings s(m_file);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    s.setInt("Alley", 1);
    EXPECT_EQ(Settings(m_file).getInt("Alley"), 1);
    int asideFolders = 0;
    for (const auto& f : filesIn(m_dir))
        if (fs::is_directory(f) && readBytes(f / "inside") == "kept") ++asideFolders;
    EXPECT_EQ(asideFolders, 1);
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
    void SetUp() override {
        m_saved = {get("XDG_CONFIG_HOME"), get("HOME")};
    }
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
    EXPECT_EQ(Settings::defaultPath(), fs::path(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsPathTest,
    ::testing::Values(
        PathCase{"XdgWins", "/cfg", "/home/u", "/cfg/alleycraft/settings.json"},
        PathCase{"XdgUnset", std::nullopt, "/home/u", "/home/u/.config/alleycraft/settings.json"},
        PathCase{"XdgEmpty", "", "/home/u", "/home/u/.config/alleycraft/settings.json"},
        PathCase{"XdgRelativeIsIgnored", "cfg", "/home/u", "/home/u/.config/alleycraft/settings.json"},
        PathCase{"NeitherSet", std::nullopt, std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
