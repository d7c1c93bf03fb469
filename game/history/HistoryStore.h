#pragma once
// The player's history of matches in an SQLite file ("history.sqlite" beside the settings file).
// Each match is written whole in one transaction, so a crash or a second copy of the game never
// leaves half a match. The file carries its schema version; an older file is brought forward step by
// step when opened, and one from a newer game is read but never written.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/history/MatchRecord.h"

namespace engine {
class Database;
class Engine;
}  // namespace engine

namespace Alleycraft {

class HistoryStore {
public:
    /// The schema this game writes; migrations lead every older file up to it.
    static constexpr int SCHEMA_VERSION = 2;

    ~HistoryStore();

    /// Opens (or creates) the history at `file`. Null, with `error` set, when it cannot be had, or
    /// when `file` is not the game's to touch: a link is followed only to a regular file of this user
    /// that holds an SQLite database, and a FIFO, device or folder is never opened. Those are left
    /// exactly as they are. A file this user may not write (or in a folder they may not write) is
    /// opened read-only, with a warning in the log: it is read, and every save fails.
    static std::unique_ptr<HistoryStore> open(const std::filesystem::path& file, std::string& error);
    /// `history.sqlite` in the folder of `settingsFile`; empty when that is empty.
    static std::filesystem::path besideSettings(const std::filesystem::path& settingsFile);

    /// Opens the history at `file` and hands it to `engine`, where the game finds it with of(). A
    /// history that cannot be opened is logged once and the game plays on without one.
    static HistoryStore* install(engine::Engine& engine, const std::filesystem::path& file);
    /// The engine's history, or null when none was installed.
    static HistoryStore* of(const engine::Engine& engine);
    /// True when this run was to keep a history and it could not be opened (install failed): every
    /// game played is lost.
    static bool lost(const engine::Engine& engine);
    /// True once a run, the first time it is asked while the history is lost: the first game over tells
    /// the player, and the later ones do not tell again what has not changed (private browsing on the
    /// page keeps nothing the whole visit long).
    static bool lossToTell(const engine::Engine& engine);

    /// Writes `match` (its id is set on success). False, with `error` set, when nothing was written
    /// (a read-only history among the reasons).
    bool save(MatchRecord& match, std::string& error);
    /// Every stored match, oldest first, with their games and balls.
    std::vector<MatchRecord> load(std::string& error);

    const std::filesystem::path& path() const;
    /// Where a damaged file was kept when this one was started afresh; empty otherwise.
    const std::filesystem::path& movedAside() const;

private:
    explicit HistoryStore(std::unique_ptr<engine::Database> db);
    bool migrate(std::string& error);

    std::unique_ptr<engine::Database> m_db;
    bool m_newer = false;  // the file was made by a newer game: read only
};

/// `matches` as CSV: a header row, then one row a ball.
std::string historyCsv(const std::vector<MatchRecord>& matches);

}  // namespace Alleycraft
