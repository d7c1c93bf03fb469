#include "engine/core/Settings.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace engine {
namespace {

std::string quoted(const fs::path& p) {
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on "'" + s + "'" at -O3.
    std::string out(1, '\'');
    out += p.string();
    out += '\'';
    return out;
}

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

}  // namespace

Settings::Settings(const fs::path& file) { open(file); }

fs::path Settings::defaultPath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // Relative values are invalid by the XDG rules and must be ignored.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "alleycraft" / "settings.json";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".config" / "alleycraft" / "settings.json";
    return {};
}

void Settings::open(const fs::path& file) {
    m_path = file;
    m_values.clear();
    m_dirty = false;
    m_writeWarned = false;
    m_protectFile = false;
    if (!m_path.empty()) load();
}

void Settings::load() {
    std::error_code ec;
    fs::file_status st = fs::status(m_path, ec);
    if (st.type() == fs::file_type::not_found) return;  // first run: nothing to say
    if (ec) return keepAside("could not be examined (" + ec.message() + ")");
    if (st.type() != fs::file_type::regular) return keepAside("is not a regular file");

    std::ifstream in(m_path, std::ios::binary);
    if (!in) return keepAside("could not be opened (" + errnoText() + ")");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return keepAside("could not be read");

    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        // The byte offset only: the library's message quotes the bad bytes, which may be binary junk.
        return keepAside("is not valid JSON (error at byte " + std::to_string(e.byte) + ")");
    } catch (const Json::exception& e) {
        return keepAside(std::string("is not valid JSON (") + e.what() + ")");
    }
    if (!root.is_object()) return keepAside("does not hold a JSON object");

    decltype(m_values) values;
    for (const auto& [key, v] : root.items()) {
        const std::string where = "holds \"" + key + "\" ";
        if (v.is_number_unsigned()) {
            auto n = v.get<std::uint64_t>();
            if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                return keepAside(where + "out of the integer range");
            values.emplace(key, static_cast<int>(n));
        } else if (v.is_number_integer()) {
            auto n = v.get<std::int64_t>();
            if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
                return keepAside(where + "out of the integer range");
            values.emplace(key, static_cast<int>(n));
        } else if (v.is_number_float()) {
            auto d = v.get<double>();
            // The shortest text of the largest float reads back a little above it; anything below
            // the halfway point to the next power of two still rounds to a finite float.
            if (!std::isfinite(d) || std::fabs(d) >= 0x1.ffffffp127)
                return keepAside(where + "out of the float range");
            values.emplace(key, static_cast<float>(d));
        } else {
            return keepAside(where + "of type " + v.type_name() + ", not a number");
        }
    }
    m_values = std::move(values);
}

void Settings::keepAside(const std::string& reason) {
    // A new name that nothing uses yet, so no earlier kept-aside file is ever replaced.
    const std::string base = m_path.string() + ".bad-" + utcStamp();
    fs::path aside = base;
    for (int n = 2; taken(aside); ++n) aside = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(m_path, aside, ec);
    if (!ec) {
        Log::warning("Settings: " + quoted(m_path) + " " + reason + "; moved aside to " + quoted(aside) +
                     ", using defaults");
        return;
    }
    // Writing now would destroy the only copy of the user's file.
    m_protectFile = true;
    Log::warning("Settings: " + quoted(m_path) + " " + reason + " and could not be moved aside to " +
                 quoted(aside) + " (" + ec.message() + "); using defaults, changes stay in memory");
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
            m_values.emplace(std::string(key), *value);
        } else if (it->second == *value && !m_dirty) {
            return;
        } else {
            it->second = *value;
        }
    } else {
        if (it == m_values.end()) {
            if (!m_dirty) return;
        } else {
            m_values.erase(it);
        }
    }
    save();
}

bool Settings::save() {
    if (m_path.empty()) return true;
    if (m_protectFile) {
        m_dirty = true;
        return false;
    }
    std::string error;
    if (writeFile(error)) {
        m_dirty = false;
        m_writeWarned = false;
        return true;
    }
    m_dirty = true;
    if (!m_writeWarned)
        Log::warning("Settings: could not write " + quoted(m_path) + " (" + error + "); changes stay in memory");
    m_writeWarned = true;
    return false;
}

bool Settings::writeFile(std::string& error) {
    std::string text;
    try {
        Json root = Json::object();
        for (const auto& [key, v] : m_values) {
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

    const fs::path dir = m_path.has_parent_path() ? m_path.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot create " + quoted(dir) + ": " + ec.message();
        return false;
    }

    // Same folder as the target, so the rename stays on one file system and is atomic.
    fs::path temp = m_path;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = "cannot create " + quoted(temp) + ": " + errnoText();
        return false;
    }
    const char* p = text.data();
    std::size_t left = text.size();
    bool ok = true;
    while (ok && left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            error = "cannot write " + quoted(temp) + ": " + errnoText();
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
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
    if (ok && ::rename(temp.c_str(), m_path.c_str()) != 0) {
        ok = false;
        error = "cannot replace the file: " + errnoText();
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable; failure here leaves a correct file, so it is not an error.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace engine
