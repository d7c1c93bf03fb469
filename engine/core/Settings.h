#pragma once
// Persistent settings: integers and floats by string key, kept in one JSON file that several running
// copies of the game may share. Every change goes straight to disk: under an advisory lock on the
// file's folder the store reads what is on disk, lays the keys this process changed on top, and
// replaces the file atomically (a temporary file of its own, fsync, rename). So two processes never
// tear the file or drop each other's keys, and the keys this process set keep its values for the run.
// The store touches only what it owns: a link is followed only to a regular file of this user that
// holds settings (and is written through, the link kept); any other link target, a file that could
// not be read, a FIFO or device, and a read-only file are left exactly as they are, with one warning.
// The file keeps its mode. A plain file that is not settings is moved aside, never deleted or
// overwritten, and the store starts empty; a file with a few bad keys loses only those (a
// byte-identical copy is kept aside). Bad settings must not stop the game. Game thread only.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Settings {
public:
    /// The largest settings file read or written, bytes: far above what the game stores, far below
    /// what could hurt when a wrong file is named.
    static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;

    /// Memory-only store: nothing is read or written (tests, or when no config folder is known).
    Settings() = default;
    /// Store backed by `file`; loads it at once (see open()).
    explicit Settings(const std::filesystem::path& file);

    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;
    Settings(Settings&&) = default;
    Settings& operator=(Settings&&) = default;

    /// `$XDG_CONFIG_HOME/<product>/settings.json` (if that is an absolute path), else
    /// `$HOME/.config/<product>/settings.json`; empty when neither variable is usable. The product's
    /// folder name comes from the program, which the engine does not know.
    static std::filesystem::path defaultPath(std::string_view product);

    /// Replaces the contents with those of `file` and writes there from now on. A missing file gives an
    /// empty store silently. A plain file that is not a JSON object of numbers, or is larger than
    /// MAX_FILE_BYTES, is moved aside with one warning and the store starts empty. A key whose value is
    /// not a number in range (NaN included) or whose name is not UTF-8 is dropped with a warning naming
    /// it: a copy of the file as it was is kept aside and the file is rewritten with the other keys.
    /// A link to anything but this user's regular settings file, a file that cannot be opened or read,
    /// and a FIFO or device are left as they are: one warning, defaults, nothing written this run. A
    /// read-only file (or a link's target with bad keys) is read and never written. An empty path makes
    /// the store memory-only.
    void open(const std::filesystem::path& file);
    /// The backing file as given (a symlink stays one); empty for a memory-only store.
    const std::filesystem::path& path() const { return m_path; }
    /// True when open() left the path alone (a link to what is not ours, a file that could not be
    /// read, a FIFO or device): nothing is written there, nor should anything be beside it, this run.
    bool refused() const { return m_refused; }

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
    using Values = std::map<std::string, Value, std::less<>>;
    struct Disk;

    void load();
    void refuse(const std::string& why);
    void change(std::string_view key, const Value* value);
    bool save();
    bool merge(std::string& error);
    Disk read(const std::filesystem::path& target);
    bool settle(const std::filesystem::path& target, Disk& disk);
    bool writeFile(const std::filesystem::path& target, const Values& values, std::string& error);

    friend struct SettingsTestAccess;
    // Test hook, run after the temporary file is written and synced, before the rename. Returning false
    // stops there, as if the process had died at that moment.
    static inline std::function<bool(const std::filesystem::path& temp)> m_beforeRename;

    std::filesystem::path m_path;
    Values m_values;
    // This process's changes not yet on disk: a value, or nothing for a deleted key.
    std::map<std::string, std::optional<Value>, std::less<>> m_pending;
    std::size_t m_fileBytes = 0;  // size of the file as last read or written
    bool m_writeWarned = false;   // one warning per run of failed writes
    bool m_protectFile = false;   // the file is not ours to write this run (see open())
    bool m_refused = false;       // the path itself was refused (see refused())
    // The keys this process has set or deleted in this run: their values here win over the disk's.
    std::set<std::string, std::less<>> m_ownKeys;
};

}  // namespace engine
