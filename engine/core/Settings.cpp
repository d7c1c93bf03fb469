#include "engine/core/Settings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/OwnedFile.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace engine {
namespace {

using files::folderOf;
using files::isLink;
using files::linkRefusal;
using files::quoted;

// JSON holds doubles; write the shortest decimal that reads back as the same float, so the file stays
// readable ("0.7", not "0.699999988079071").
double toJsonNumber(float f) {
    std::array<char, 32> buf{};
    auto written = std::to_chars(buf.data(), buf.data() + buf.size(), f);
    double d = 0;
    auto read = std::from_chars(buf.data(), written.ptr, d);
    if (written.ec != std::errc() || read.ec != std::errc() || static_cast<float>(d) != f) return f;
    return d;
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    std::array<char, 32> buf{};
    std::strftime(buf.data(), buf.size(), "%Y%m%d-%H%M%S", &tm);
    return buf.data();
}

bool taken(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

std::string errnoText() { return std::strerror(errno); }

// A file the user has made read-only (or that the game may not write) is read and never replaced,
// even by root, whose write permission the mode alone shows.
bool isReadOnly(const fs::path& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return (st.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0;
}

// An advisory lock on the folder that holds the file, for one read-merge-write. The folder, not the file,
// because the file is replaced by a rename while the lock is held. Closing releases it.
class FolderLock {
public:
    explicit FolderLock(const fs::path& folder) : m_fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (m_fd < 0) return;
        int r;
        while ((r = ::flock(m_fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        m_held = r == 0;  // a file system without locks: carry on unlocked
    }
    ~FolderLock() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool held() const { return m_held; }

private:
    int m_fd;
    bool m_held = false;
};

// Every writer holds the folder lock while its temporary file exists, so one found under the lock was
// left by a process that died mid-write. Unlinking never follows a link.
void removeStaleTemporaries(const fs::path& target) {
    const std::string prefix = target.filename().string() + ".tmp-";
    std::error_code ec;
    for (fs::directory_iterator it(folderOf(target), ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind(prefix, 0) == 0) ::unlink(it->path().c_str());
}

// A new file under a name nothing uses yet: O_EXCL never opens an existing file and O_NOFOLLOW never
// follows a planted symlink, so no other file can be written through it.
int createNew(const std::string& name, mode_t mode) {
    return ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

// A temporary file beside `target` (same file system, so the rename is atomic), unique to this process
// and this write.
int createTemporary(const fs::path& target, mode_t mode, fs::path& made) {
    static std::uint64_t salt = (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
    static std::uint64_t counter = 0;
    for (int attempt = 0; attempt < 64; ++attempt) {
        std::array<char, 48> tag{};
        std::snprintf(tag.data(), tag.size(), ".tmp-%ld-%016llx", static_cast<long>(::getpid()),
                      static_cast<unsigned long long>(salt + 0x9e3779b97f4a7c15ull * ++counter));
        const std::string name = target.string() + tag.data();
        const int fd = createNew(name, mode);
        if (fd >= 0 || errno != EEXIST) {
            made = name;
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Marks a bare NaN or Infinity (which some writers emit, and JSON has no word for) as a string value
// that badValue names, so that such a value costs only its own key.
constexpr char NON_FINITE_MARK = '\x01';

// The length of the UTF-8 sequence at `p` (1 to 4 bytes), or 0 when it is not one (RFC 3629: no
// overlong forms, no surrogates, nothing above U+10FFFF).
std::size_t utf8Length(std::string_view s, std::size_t p) {
    const auto b = [&](std::size_t i) { return p + i < s.size() ? static_cast<unsigned char>(s[p + i]) : 0u; };
    const auto cont = [&](std::size_t i, unsigned lo = 0x80, unsigned hi = 0xBF) { return b(i) >= lo && b(i) <= hi; };
    const unsigned c = b(0);
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    if (c == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
    if (c == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
    if (c >= 0xE1 && c <= 0xEF) return cont(1) && cont(2) ? 3 : 0;
    if (c == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
    if (c == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
    return 0;
}

// The file's text with the two faults of a hand edit that JSON readers reject outright mended, so that
// each costs only its own key: bytes that are not UTF-8 inside a string become U+FFFD (the strings so
// mended are noted in `mended`), and a bare NaN, Infinity or -Infinity becomes a marked string.
std::string mendForParsing(std::string_view in, std::set<std::string, std::less<>>& mended) {
    std::string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size();) {
        if (in[i] == '"') {
            // A string: copied to its closing quote, escapes kept as they are.
            const std::size_t start = out.size() + 1;
            bool broken = false;
            out += in[i++];
            while (i < in.size() && in[i] != '"') {
                if (in[i] == '\\' && i + 1 < in.size()) {
                    out.append(in.substr(i, 2));
                    i += 2;
                } else if (const std::size_t n = utf8Length(in, i); n > 0) {
                    out.append(in.substr(i, n));
                    i += n;
                } else {
                    out += "\xEF\xBF\xBD";
                    broken = true;
                    ++i;
                }
            }
            if (broken) mended.insert(out.substr(start));
            if (i < in.size()) out += in[i++];
            continue;
        }
        bool replaced = false;
        for (std::string_view word : {"NaN", "-Infinity", "Infinity"}) {
            const bool ends =
                i + word.size() >= in.size() || !std::isalnum(static_cast<unsigned char>(in[i + word.size()]));
            if (in.substr(i, word.size()) == word && ends) {
                out += '"';
                out += "\\u0001";  // the mark, escaped as JSON strings require
                out += word;
                out += '"';
                i += word.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) out += in[i++];
    }
    return out;
}

// Why a value cannot be kept, or empty when it is a number in range.
std::string badValue(const Json& v) {
    if (v.is_string()) {
        const auto& text = v.get_ref<const std::string&>();
        if (!text.empty() && text[0] == NON_FINITE_MARK) return "of value " + text.substr(1) + ", not a finite number";
    }
    if (v.is_number_unsigned())
        return v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                   ? "out of the integer range"
                   : "";
    if (v.is_number_integer()) {
        const auto n = v.get<std::int64_t>();
        return n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max() ? "out of the integer range"
                                                                                          : "";
    }
    if (v.is_number_float()) {
        const auto d = v.get<double>();
        // The shortest text of the largest float reads back a little above it; anything below the
        // halfway point to the next power of two still rounds to a finite float.
        return !std::isfinite(d) || std::fabs(d) >= 0x1.ffffffp127 ? "out of the float range" : "";
    }
    return std::string("of type ") + v.type_name() + ", not a number";
}

std::size_t jsonSize(std::string_view key) {
    return Json(std::string(key)).dump(-1, ' ', false, Json::error_handler_t::replace).size();
}

}  // namespace

// The file as found on disk.
struct Settings::Disk {
    // Unusable: read, and not a settings file. Unreadable: could not be examined, opened or read, which
    // may pass (too many open files, no memory); such a file is left as it is. Foreign: something that
    // is no file at all (a folder, a FIFO, a device, a socket), never ours to move: a folder named by
    // mistake (`--settings ~/.config/alleycraft`) holds the player's history and whatever else.
    enum class State { Missing, Ok, Unusable, Unreadable, Foreign } state = State::Missing;
    Values values;                     // the usable keys
    std::string bytes;                 // the file as read
    std::string reason;                // why it is unusable, unreadable or foreign as a whole
    std::vector<std::string> dropped;  // the keys that were not, each with why
};

Settings::Settings(const fs::path& file) { open(file); }

fs::path Settings::defaultPath(std::string_view product) {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // Relative values are invalid by the XDG rules and must be ignored.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / product / "settings.json";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".config" / product / "settings.json";
    return {};
}

void Settings::open(const fs::path& file) {
    m_path = file;
    m_values.clear();
    m_pending.clear();
    m_fileBytes = 0;
    m_writeWarned = false;
    m_protectFile = false;
    m_refused = false;
    m_ownKeys.clear();
    if (!m_path.empty()) load();
}

Settings::Disk Settings::read(const fs::path& target) {
    Disk disk;
    auto fail = [&](Disk::State state, std::string reason) {
        disk.state = state;
        disk.reason = std::move(reason);
        return disk;
    };
    std::error_code ec;
    const fs::file_status st = fs::status(target, ec);
    if (st.type() == fs::file_type::not_found) return disk;  // first run: nothing to say
    if (ec) return fail(Disk::State::Unreadable, "could not be examined (" + ec.message() + ")");
    if (st.type() == fs::file_type::directory) return fail(Disk::State::Foreign, "is a folder, not a file");
    if (st.type() != fs::file_type::regular) return fail(Disk::State::Foreign, "is not a regular file");

    // Non-blocking, so that a FIFO put there since the check cannot hang the game.
    const int fd = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(Disk::State::Unreadable, "could not be opened (" + errnoText() + ")");
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return fail(Disk::State::Foreign, "is not a regular file");
    }
    // One byte more than the cap tells a file at the cap from one above it.
    std::string bytes(MAX_FILE_BYTES + 1, '\0');
    std::size_t got = 0;
    std::string readError;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) readError = errnoText();
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (!readError.empty()) return fail(Disk::State::Unreadable, "could not be read (" + readError + ")");
    if (got > MAX_FILE_BYTES)
        return fail(Disk::State::Unusable,
                    "is larger than the " + std::to_string(MAX_FILE_BYTES) + " bytes a settings file may hold");
    bytes.resize(got);
    auto unusable = [&](std::string reason) { return fail(Disk::State::Unusable, std::move(reason)); };

    Json root;
    std::set<std::string, std::less<>> mended;
    try {
        root = Json::parse(mendForParsing(bytes, mended));
    } catch (const Json::parse_error& e) {
        // The byte offset only: the library's message quotes the bad bytes, which may be binary junk.
        return unusable("is not valid JSON (error at byte " + std::to_string(e.byte) + ")");
    } catch (const Json::exception& e) {
        return unusable(std::string("is not valid JSON (") + e.what() + ")");
    }
    if (!root.is_object()) return unusable("does not hold a JSON object");

    for (const auto& [key, v] : root.items()) {
        if (mended.count(key) != 0) {
            disk.dropped.push_back("\"" + key + "\" (its name is not valid UTF-8)");
        } else if (std::string why = badValue(v); !why.empty()) {
            disk.dropped.push_back("\"" + key + "\" " + why);
        } else if (v.is_number_float()) {
            disk.values.emplace(key, static_cast<float>(v.get<double>()));
        } else {
            disk.values.emplace(key, static_cast<int>(v.get<std::int64_t>()));
        }
    }
    disk.state = Disk::State::Ok;
    disk.bytes = std::move(bytes);
    return disk;
}

// Deals with what is wrong with the file on disk before it is written over: an unusable file is moved
// aside (the store then treats it as missing), a file with bad keys is copied aside as it is. False
// when that could not be done, so the file must not be replaced.
bool Settings::settle(const fs::path& target, Disk& disk) {
    // A new name that nothing uses yet, so no earlier kept-aside file is ever replaced.
    const std::string base = target.string() + ".bad-" + utcStamp();
    auto nextName = [&](int n) { return n == 1 ? base : base + "-" + std::to_string(n); };

    if (disk.state == Disk::State::Unusable) {
        fs::path aside = base;
        for (int n = 2; taken(aside); ++n) aside = nextName(n);
        std::error_code ec;
        fs::rename(target, aside, ec);
        if (ec) {
            // Writing now would destroy the only copy of the user's file.
            m_protectFile = true;
            Log::warning("Settings: " + quoted(target) + " " + disk.reason + " and could not be moved aside to " +
                         quoted(aside) + " (" + ec.message() + "); using defaults, changes stay in memory");
            return false;
        }
        Log::warning("Settings: " + quoted(target) + " " + disk.reason + "; moved aside to " + quoted(aside) +
                     ", using defaults");
        disk = Disk{};
        return true;
    }
    if (disk.state != Disk::State::Ok || disk.dropped.empty()) return true;

    struct stat st {};
    const mode_t mode = ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0600;
    fs::path aside;
    int fd = -1;
    for (int n = 1; n < 1000 && fd < 0; ++n) {
        aside = nextName(n);
        fd = createNew(aside.string(), mode);
        if (fd < 0 && errno != EEXIST) break;
    }
    bool kept = fd >= 0 && writeAll(fd, disk.bytes) && ::fsync(fd) == 0;
    if (fd >= 0 && ::close(fd) != 0) kept = false;
    for (const std::string& key : disk.dropped) {
        if (kept)
            Log::warning("Settings: " + quoted(target) + " holds " + key +
                         "; that key is dropped, the others are kept (the file as it was is in " + quoted(aside) + ")");
        else
            Log::warning("Settings: " + quoted(target) + " holds " + key +
                         "; that key is ignored, and the file could not be copied aside to " + quoted(aside) + " (" +
                         errnoText() + "), so changes stay in memory");
    }
    if (!kept) {
        m_protectFile = true;
        return false;
    }
    return true;
}

void Settings::refuse(const std::string& why) {
    m_protectFile = true;
    m_refused = true;
    Log::warning("Settings: " + quoted(m_path) + " " + why +
                 "; it is left as it is, the game runs on defaults and writes nothing this run");
}

void Settings::load() {
    const bool linked = isLink(m_path);
    const fs::path target = files::linkTarget(m_path);
    if (linked) {
        if (std::string why = linkRefusal(target); !why.empty()) return refuse(why);
    }
    FolderLock lock(folderOf(target));
    Disk disk = read(target);
    if (disk.state == Disk::State::Unreadable || disk.state == Disk::State::Foreign) return refuse(disk.reason);
    if (linked && disk.state == Disk::State::Unusable)
        return refuse("is a link to " + quoted(target) + ", which " + disk.reason);
    const bool readOnly = disk.state != Disk::State::Missing && isReadOnly(target);
    if (readOnly && disk.state == Disk::State::Unusable) return refuse("is read-only and " + disk.reason);
    if (readOnly || linked) {
        // Neither kept aside nor rewritten: a read-only file is the user's to change, and a link's target
        // may sit where no copy of ours belongs.
        for (const std::string& key : disk.dropped)
            Log::warning("Settings: " + quoted(m_path) + " holds " + key + "; that key is ignored");
        if (readOnly)
            Log::warning("Settings: " + quoted(m_path) +
                         " is read-only: its settings are used, and changes stay in memory for this run");
        else if (!disk.dropped.empty())
            Log::warning("Settings: " + quoted(m_path) + " is a link, so the file is left as it is and changes " +
                         "stay in memory for this run");
        m_protectFile = readOnly || !disk.dropped.empty();
        m_values = std::move(disk.values);
        m_fileBytes = disk.bytes.size();
        return;
    }
    const bool cleanUp = disk.state == Disk::State::Ok && !disk.dropped.empty();
    const bool mayWrite = settle(target, disk);
    if (disk.state != Disk::State::Ok) return;
    m_values = std::move(disk.values);
    m_fileBytes = disk.bytes.size();
    if (cleanUp && mayWrite) {
        // The bad keys go now: otherwise every start would warn and keep another copy aside.
        std::string error;
        if (!writeFile(target, m_values, error))
            Log::warning("Settings: could not write " + quoted(m_path) + " without the dropped keys (" + error + ")");
    }
}

int Settings::getInt(std::string_view key, int def) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return def;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

float Settings::getFloat(std::string_view key, float def) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return def;
    if (const float* f = std::get_if<float>(&it->second)) return *f;
    return static_cast<float>(std::get<int>(it->second));
}

bool Settings::hasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

void Settings::setInt(std::string_view key, int value) {
    Value v = value;
    change(key, &v);
}

void Settings::setFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::warning("Settings: refused a non-finite value for \"" + std::string(key) + "\"");
        return;
    }
    Value v = value;
    change(key, &v);
}

void Settings::deleteKey(std::string_view key) { change(key, nullptr); }

void Settings::change(std::string_view key, const Value* value) {
    auto it = m_values.find(key);
    if (value) {
        if (it == m_values.end()) {
            // Key, quotes, colon, the longest number and the indent: a generous bound on what it adds.
            const std::size_t grows = jsonSize(key) + 32;
            if (m_fileBytes + grows > MAX_FILE_BYTES) {
                Log::warning("Settings: refused \"" + std::string(key) + "\": the file would grow past the " +
                             std::to_string(MAX_FILE_BYTES) + " bytes a settings file may hold");
                return;
            }
            m_ownKeys.emplace(key);
            m_fileBytes += grows;
            m_values.emplace(std::string(key), *value);
        } else if (m_ownKeys.emplace(key), it->second == *value && m_pending.empty()) {
            return;
        } else {
            it->second = *value;
        }
        m_pending.insert_or_assign(std::string(key), *value);
    } else {
        m_ownKeys.emplace(key);
        if (it == m_values.end()) {
            if (m_pending.empty()) return;
        } else {
            m_values.erase(it);
        }
        m_pending.insert_or_assign(std::string(key), std::nullopt);
    }
    save();
}

bool Settings::save() {
    if (m_path.empty()) {
        m_pending.clear();
        return true;
    }
    if (m_protectFile) return false;
    std::string error;
    if (merge(error)) {
        m_writeWarned = false;
        return true;
    }
    if (!m_writeWarned)
        Log::warning("Settings: could not write " + quoted(m_path) + " (" + error + "); changes stay in memory");
    m_writeWarned = true;
    return false;
}

bool Settings::merge(std::string& error) {
    // Checked again at every write: the path may have been turned into a link since the last one.
    const bool linked = isLink(m_path);
    const fs::path target = files::linkTarget(m_path);
    const fs::path dir = folderOf(target);
    if (linked) {
        if (std::string why = linkRefusal(target); !why.empty()) {
            error = "it " + why;
            return false;
        }
    } else {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) {
            error = "cannot create " + quoted(dir) + ": " + ec.message();
            return false;
        }
    }
    FolderLock lock(dir);
    if (lock.held()) removeStaleTemporaries(target);
    Disk disk = read(target);
    // What cannot be read now may be readable at the next write; the changes wait in memory till then.
    if (disk.state == Disk::State::Unreadable || disk.state == Disk::State::Foreign ||
        (linked && disk.state == Disk::State::Unusable)) {
        error = "the file " + disk.reason;
        return false;
    }
    // A file broken since it was loaded holds nothing to keep: what this process knows is the best there is.
    Values merged = disk.state == Disk::State::Unusable ? m_values : Values{};
    if (!settle(target, disk)) {
        error = "the file on disk is unusable and could not be kept aside";
        return false;
    }
    if (disk.state == Disk::State::Ok) merged = std::move(disk.values);
    // Only this process's own changes go on top: another process's keys on disk stay as they are.
    for (const auto& [key, value] : m_pending) {
        if (value)
            merged.insert_or_assign(key, *value);
        else if (auto it = merged.find(key); it != merged.end())
            merged.erase(it);
    }
    if (!writeFile(target, merged, error)) return false;
    // What this process chose in this run stays its choice, whatever another copy stored since.
    Values own;
    for (const std::string& key : m_ownKeys)
        if (auto it = m_values.find(key); it != m_values.end()) own.insert(*it);
    m_values = std::move(merged);
    for (const std::string& key : m_ownKeys) {
        if (auto it = own.find(key); it != own.end())
            m_values.insert_or_assign(key, it->second);
        else if (auto gone = m_values.find(key); gone != m_values.end())
            m_values.erase(gone);
    }
    m_pending.clear();
    return true;
}

bool Settings::writeFile(const fs::path& target, const Values& values, std::string& error) {
    std::string text;
    try {
        Json root = Json::object();
        for (const auto& [key, v] : values) {
            if (const int* i = std::get_if<int>(&v))
                root[key] = *i;
            else
                root[key] = toJsonNumber(std::get<float>(v));
        }
        // Replace bad UTF-8 in keys rather than lose the whole file over one odd name.
        text = root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    if (text.size() > MAX_FILE_BYTES) {
        error = "the settings would take " + std::to_string(text.size()) + " bytes, more than the " +
                std::to_string(MAX_FILE_BYTES) + " a settings file may hold";
        return false;
    }

    // A replaced file keeps its permissions (and, when root writes it, its owner); a new one gets the
    // usual 0666 less the umask.
    struct stat st {};
    const bool replacing = ::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    fs::path temp;
    const int fd = createTemporary(target, replacing ? 0600 : 0666, temp);
    if (fd < 0) {
        error = "cannot create a temporary file beside " + quoted(target) + ": " + errnoText();
        return false;
    }
    bool ok = true;
    if (replacing) {
        if (::fchmod(fd, st.st_mode & 07777) != 0) {
            ok = false;
            error = "cannot set the mode of " + quoted(temp) + ": " + errnoText();
        }
        if (ok && ::geteuid() == 0 && st.st_uid != 0 && ::fchown(fd, st.st_uid, st.st_gid) != 0) {
            ok = false;
            error = "cannot keep the owner of " + quoted(target) + ": " + errnoText();
        }
    }
    if (ok && !writeAll(fd, text)) {
        ok = false;
        error = "cannot write " + quoted(temp) + ": " + errnoText();
    }
    // The data must be on disk before the rename makes it the settings file.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = "cannot sync " + quoted(temp) + ": " + errnoText();
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = "cannot close " + quoted(temp) + ": " + errnoText();
    }
    if (ok && m_beforeRename && !m_beforeRename(temp)) {
        error = "interrupted before replacing the file";
        return false;  // leave the temporary file, as a crash would
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = "cannot replace the file: " + errnoText();
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    m_fileBytes = text.size();
    // Make the rename itself durable; failure here leaves a correct file, so it is not an error.
    const int dfd = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace engine
