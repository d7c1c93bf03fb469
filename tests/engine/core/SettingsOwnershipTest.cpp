// The settings store touches only its own file: links, odd file types, read-only files and folders,
// another user's files, and errors that pass. Each case runs in a child process in a temporary home,
// as an unprivileged user where the test runs as root, and every file's name, type, mode and bytes
// are compared before and after.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::Settings;

namespace {

constexpr uid_t NOBODY = 65534;
constexpr gid_t NOGROUP = 65534;

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Every entry below `root`: its type and mode, with a file's bytes or a link's target.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0) continue;
        std::string d = std::to_string(st.st_mode) + " uid " + std::to_string(st.st_uid) + ": ";
        if (S_ISLNK(st.st_mode))
            d += "-> " + fs::read_symlink(it->path()).string();
        else if (S_ISREG(st.st_mode))
            d += readBytes(it->path());
        out[fs::relative(it->path(), root).string()] = d;
    }
    return out;
}

// What a child saw: the stored "Alley" when opened and after it set its own, and the warnings.
struct Seen {
    int exitCode = -1;
    int alleyAtOpen = -1;
    int alleyAfterSet = -1;
    std::string warnings;
};

// Runs `body` in a child process that has dropped to `nobody` (when the test runs as root) and
// reports what it saw through a pipe.
Seen inChild(bool dropPrivileges, const std::function<void(Seen&)>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        if (dropPrivileges && (::setgroups(0, nullptr) != 0 || ::setgid(NOGROUP) != 0 || ::setuid(NOBODY) != 0))
            ::_exit(3);
        Seen seen;
        body(seen);
        const std::string report =
            std::to_string(seen.alleyAtOpen) + " " + std::to_string(seen.alleyAfterSet) + "\n" + seen.warnings;
        const bool sent = ::write(fds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
        ::_exit(sent ? 0 : 4);
    }
    ::close(fds[1]);
    std::string report;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    Seen seen;
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) seen.exitCode = WEXITSTATUS(status);
    const auto eol = report.find('\n');
    if (eol != std::string::npos) {
        std::sscanf(report.c_str(), "%d %d", &seen.alleyAtOpen, &seen.alleyAfterSet);
        seen.warnings = report.substr(eol + 1);
    }
    return seen;
}

// The game's run on a settings path: open it, read "Alley", choose alley 3.
void playOn(const fs::path& file, Seen& seen) {
    LogCapture log;
    Settings s(file);
    seen.alleyAtOpen = s.getInt("Alley", -1);
    s.setInt("Alley", 3);
    seen.alleyAfterSet = s.getInt("Alley", -1);
    for (const auto& line : log.lines()) seen.warnings += line + "\n";
}

int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

class SettingsOwnershipTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "settings-home-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_home = pattern;
        m_root = ::geteuid() == 0;
        fs::create_directories(m_home / ".config" / "alleycraft");
        m_file = m_home / ".config" / "alleycraft" / "settings.json";
    }
    void TearDown() override {
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(m_home, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (!fs::is_symlink(it->symlink_status())) ::chmod(it->path().c_str(), 0700);
        fs::remove_all(m_home, ec);
    }
    // Everything in the home becomes the unprivileged user's, as it would be in a real home.
    void handOver() {
        if (!m_root) return;
        for (const auto& e : fs::recursive_directory_iterator(m_home)) ::lchown(e.path().c_str(), NOBODY, NOGROUP);
        ::lchown(m_home.c_str(), NOBODY, NOGROUP);
    }
    fs::path m_home, m_file;
    bool m_root = false;
};

struct PathCase {
    const char* name;
    // Lays out the home; returns the file the store may change, or empty when it must change nothing.
    std::function<fs::path(const fs::path& home, const fs::path& file)> layout;
    int alleyAtOpen;   // what the game reads at start
    const char* says;  // a piece of the one warning, or empty for none
    bool needsAnotherUser = false;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class SettingsPathSafetyTest : public SettingsOwnershipTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(SettingsPathSafetyTest, OnlyTheStoresOwnRegularFileEverChanges) {
    const PathCase& c = GetParam();
    if (c.needsAnotherUser && !m_root) GTEST_SKIP() << "needs root to make a file of another user";
    const fs::path changes = c.layout(m_home, m_file);
    // Permissions are laid out before the hand-over, so chmod them after it where they matter.
    handOver();
    if (std::string(c.name) == "AnotherUsersFile") ::lchown((m_home / "theirs.json").c_str(), 0, 0);
    if (std::string(c.name) == "FolderNotWritable") ::chmod(m_file.parent_path().c_str(), 0555);
    const auto before = snapshot(m_home);

    const Seen seen = inChild(m_root, [&](Seen& s) { playOn(m_file, s); });
    ASSERT_EQ(seen.exitCode, 0);
    EXPECT_EQ(seen.alleyAtOpen, c.alleyAtOpen);
    EXPECT_EQ(seen.alleyAfterSet, 3) << "the choice holds in memory either way";

    auto after = snapshot(m_home);
    if (!changes.empty()) {
        const std::string key = fs::relative(changes, m_home).string();
        ASSERT_TRUE(after.count(key)) << key;
        EXPECT_NE(after[key].find("\"Alley\": 3"), std::string::npos) << after[key];
        after[key] = before.count(key) ? before.at(key) : "";
        if (!before.count(key)) after.erase(key);
    }
    EXPECT_EQ(after, before) << "nothing but the store's own file may change";
    if (*c.says) {
        EXPECT_EQ(lines(seen.warnings), 1) << seen.warnings;
        EXPECT_NE(seen.warnings.find(c.says), std::string::npos) << seen.warnings;
        EXPECT_NE(seen.warnings.find(m_file.string()), std::string::npos) << seen.warnings;
    } else {
        EXPECT_EQ(seen.warnings, "");
    }
}

const std::string JSON = "{\"Alley\": 1, \"Enemy\": 2}";

INSTANTIATE_TEST_SUITE_P(Cases, SettingsPathSafetyTest,
                         ::testing::Values(PathCase{"Plain",
                                                    [](const fs::path&, const fs::path& f) {
                                                        writeBytes(f, JSON);
                                                        return f;
                                                    },
                                                    1, ""},
                                           PathCase{"LinkToOwnSettings",
                                                    [](const fs::path& h, const fs::path& f) {
                                                        fs::create_directory(h / "dotfiles");
                                                        writeBytes(h / "dotfiles" / "alleycraft.json", JSON);
                                                        fs::create_symlink(h / "dotfiles" / "alleycraft.json", f);
                                                        return h / "dotfiles" / "alleycraft.json";
                                                    },
                                                    1, ""},
                                           PathCase{"LinkToOwnOtherFile",
                                                    [](const fs::path& h, const fs::path& f) {
                                                        writeBytes(h / ".profile", "export PATH=$HOME/bin:$PATH\n");
                                                        fs::create_symlink(h / ".profile", f);
                                                        return fs::path();
                                                    },
                                                    -1, "is not valid JSON"},
                                           PathCase{"LinkToAFolder",
                                                    [](const fs::path& h, const fs::path& f) {
                                                        fs::create_directory(h / "Documents");
                                                        writeBytes(h / "Documents" / "letter.txt", "dear");
                                                        fs::create_symlink(h / "Documents", f);
                                                        return fs::path();
                                                    },
                                                    -1, "not a regular file"},
                                           PathCase{"LinkToAFifo",
                                                    [](const fs::path& h, const fs::path& f) {
                                                        ::mkfifo((h / "pipe").c_str(), 0600);
                                                        fs::create_symlink(h / "pipe", f);
                                                        return fs::path();
                                                    },
                                                    -1, "not a regular file"},
                                           PathCase{"DanglingLink",
                                                    [](const fs::path& h, const fs::path& f) {
                                                        fs::create_symlink(h / "gone" / "deeper" / "settings.json", f);
                                                        return fs::path();
                                                    },
                                                    -1, "does not exist"},
                                           PathCase{"AnotherUsersFile",
                                                    [](const fs::path& h, const fs::path& f) {
                                                        writeBytes(h / "theirs.json", JSON);
                                                        ::chmod((h / "theirs.json").c_str(), 0666);
                                                        fs::create_symlink(h / "theirs.json", f);
                                                        return fs::path();
                                                    },
                                                    -1, "another user", true},
                                           PathCase{"ReadOnlyFile",
                                                    [](const fs::path&, const fs::path& f) {
                                                        writeBytes(f, JSON);
                                                        ::chmod(f.c_str(), 0444);
                                                        return fs::path();
                                                    },
                                                    1, "read-only"},
                                           PathCase{"FolderNotWritable",
                                                    [](const fs::path&, const fs::path& f) {
                                                        writeBytes(f, JSON);
                                                        return fs::path();
                                                    },
                                                    1, "could not write"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that cannot be opened just now (here: no descriptor left) is kept, not moved aside, and
// nothing is written over it for the run; the next run reads it whole.
TEST_F(SettingsOwnershipTest, AnOpenErrorKeepsTheFileAndWritesNothing) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' runtime opens pipes of its own to check memory, which the limit would refuse.
    GTEST_SKIP() << "needs free descriptors under the sanitizers";
#endif
    writeBytes(m_file, JSON);
    handOver();
    const auto before = snapshot(m_home);
    const Seen seen = inChild(m_root, [&](Seen& s) {
        // The lowest free descriptor: the limit stops every open from there on.
        const int next = ::dup(0);
        ::close(next);
        const rlimit limit{static_cast<rlim_t>(next), static_cast<rlim_t>(next)};
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) return;
        playOn(m_file, s);
    });
    ASSERT_EQ(seen.exitCode, 0);
    EXPECT_EQ(seen.alleyAtOpen, -1) << "defaults for this run";
    EXPECT_EQ(seen.alleyAfterSet, 3);
    EXPECT_EQ(lines(seen.warnings), 1) << seen.warnings;
    EXPECT_NE(seen.warnings.find("Too many open files"), std::string::npos) << seen.warnings;
    EXPECT_EQ(snapshot(m_home), before);
    EXPECT_EQ(Settings(m_file).getInt("Enemy"), 2);
}

// Two copies of the game on one file: each keeps the choices it made, and the file keeps both copies'
// own changes.
TEST_F(SettingsOwnershipTest, ARunningCopyKeepsItsOwnChoicesWhileTheOtherWrites) {
    writeBytes(m_file, JSON);
    int chosen[2], written[2];
    ASSERT_EQ(::pipe(chosen), 0);
    ASSERT_EQ(::pipe(written), 0);
    const pid_t first = ::fork();
    if (first == 0) {
        Settings s(m_file);
        s.setInt("Alley", 3);  // the menu showed alley 3
        char c;
        if (::write(chosen[1], "x", 1) != 1 || ::read(written[0], &c, 1) != 1) ::_exit(2);
        s.setInt("AudioVolume", 0);  // any later write reads the other copy's file
        ::_exit(s.getInt("Alley") == 3 && s.getInt("Enemy") == 0 ? 0 : 1);
    }
    char c;
    ASSERT_EQ(::read(chosen[0], &c, 1), 1);
    const pid_t second = ::fork();
    if (second == 0) {
        Settings s(m_file);
        s.setInt("Alley", 1);
        s.setInt("Enemy", 0);
        ::_exit(s.getInt("Alley") == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(second, &status, 0), second);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(::write(written[1], "x", 1), 1);
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the first copy must still play alley 3 and see the other's new Enemy";
    for (int fd : {chosen[0], chosen[1], written[0], written[1]}) ::close(fd);

    Settings s(m_file);
    EXPECT_EQ(s.getInt("Alley"), 1) << "the later writer's Alley stays in the file";
    EXPECT_EQ(s.getInt("Enemy"), 0);
    EXPECT_EQ(s.getInt("AudioVolume", -1), 0);
}

}  // namespace
