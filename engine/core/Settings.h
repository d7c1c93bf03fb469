#pragma once
// Persistent settings: integers and floats by string key, kept in one JSON file. Every change goes
// straight to disk (temporary file, fsync, rename) so a crash never leaves a torn file. A file we cannot
// use is moved aside, never deleted or overwritten, and the store starts empty: bad settings must not
// stop the game. Game thread only.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Settings {
public:
    /// Memory-only store: nothing is read or written (tests, or when no config folder is known).
    Settings() = default;
    /// Store backed by `file`; loads it at once (see open()).
    explicit Settings(const std::filesystem::path& file);

    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;
    Settings(Settings&&) = default;
    Settings& operator=(Settings&&) = default;

    /// `$XDG_CONFIG_HOME/alleycraft/settings.json` (if that is an absolute path), else
    /// `$HOME/.config/alleycraft/settings.json`; empty when neither variable is usable.
    static std::filesystem::path defaultPath();

    /// Replaces the contents with those of `file` and writes there from now on. A missing file gives an
    /// empty store silently; a bad one is moved aside with one warning and the store starts empty.
    /// An empty path makes the store memory-only.
    void open(const std::filesystem::path& file);
    /// The backing file; empty for a memory-only store.
    const std::filesystem::path& path() const { return m_path; }

    /// The integer under `key`, or `def` when the key is missing or holds a float.
    int getInt(std::string_view key, int def = 0) const;
    /// The number under `key` as a float (integers convert), or `def` when the key is missing.
    float getFloat(std::string_view key, float def = 0) const;
    /// True when `key` holds a value of either type.
    bool hasKey(std::string_view key) const;

    /// Stores an integer under `key` (replacing any float) and writes the file.
    void setInt(std::string_view key, int value);
    /// Stores a float under `key` (replacing any integer) and writes the file; a NaN or infinity is
    /// refused with a warning, since JSON cannot hold it.
    void setFloat(std::string_view key, float value);
    /// Removes `key` if present and writes the file.
    void deleteKey(std::string_view key);

private:
    using Value = std::variant<int, float>;

    void load();
    void keepAside(const std::string& reason);
    void change(std::string_view key, const Value* value);
    bool save();
    bool writeFile(std::string& error);

    friend struct SettingsTestAccess;
    // Test hook, run after the temporary file is written and synced, before the rename. Returning false
    // stops there, as if the process had died at that moment.
    static inline std::function<bool(const std::filesystem::path& temp)> m_beforeRename;

    std::filesystem::path m_path;
    std::map<std::string, Value, std::less<>> m_values;
    bool m_dirty = false;          // memory differs from the file (the last write failed)
    bool m_writeWarned = false;    // one warning per run of failed writes
    bool m_protectFile = false;    // a bad file could not be moved aside: never write over it
};

}  // namespace engine
