#pragma once
// One SQLite database file behind engine types. Natively it is opened in WAL mode with a busy timeout,
// so several running copies of the game can read and write the same file without tearing it: a writer
// that finds the file locked waits up to BUSY_TIMEOUT_MS instead of failing. A file that is not a
// database, or fails SQLite's quick check, is renamed aside (with its journal files) under
// "<name>.damaged-<UTC time>", one warning goes to the log, and a new empty database is started.
// A file that cannot be opened for writing (a read-only folder, where not even WAL's files can be made
// beside it, or a write-protected file) is opened read-only instead, and says so (readOnly()).
//
// On the web page there is no shared memory for WAL's index, and one page holds one connection: the
// file keeps a rollback journal, deleted as each transaction commits. The page keeps the folder in
// IndexedDB and stores it again after every commit, so what it stores is always a committed file;
// where the browser keeps nothing for the page (private browsing), no file is opened and open() says
// why. When the browser refuses to store the folder later on (out of room: its storage quota), the
// page says so once per run of failures, and takeStoreFailure() hands that on to the game.
//
// Outside data only ever reaches SQL through bound parameters: exec() takes fixed text written in
// the program, prepare() + bind() carry every value. Game thread only (one connection per Database).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Statement {
public:
    Statement() = default;
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    /// False when preparing failed or a step failed; error() says why.
    bool ok() const { return m_handle && m_error.empty(); }
    const std::string& error() const { return m_error; }

    /// Binds parameter `index` (from 1, in the order of the '?' marks).
    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
    Statement& bind(int index, double value);
    Statement& bind(int index, std::string_view text);
    Statement& bindNull(int index);

    /// Runs one step: true while a row is ready to read; false at the end or on failure (see ok()).
    bool step();
    /// Back to before the first step, with the bindings cleared, for the next use.
    void reset();

    /// Columns of the current row, from 0. A NULL reads as 0 or "".
    std::int64_t columnInt(int column) const;
    double columnDouble(int column) const;
    std::string columnText(int column) const;
    bool columnIsNull(int column) const;

private:
    friend class Database;
    void fail(const std::string& what);

    void* m_handle = nullptr;  // sqlite3_stmt
    void* m_db = nullptr;      // sqlite3, for its error messages
    std::string m_error;
};

class Database {
public:
    /// Milliseconds a statement waits for another connection's lock before it gives up.
    static constexpr int BUSY_TIMEOUT_MS = 5000;

    /// How a transaction survives a crash: a write-ahead log beside the file (readers and a writer at
    /// once), or a rollback journal deleted at each commit (no shared memory needed).
    enum class Journal { Wal, Rollback };
#ifdef __EMSCRIPTEN__
    static constexpr Journal PLATFORM_JOURNAL = Journal::Rollback;
#else
    static constexpr Journal PLATFORM_JOURNAL = Journal::Wal;
#endif

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Opens `file`, creating it (and its folder) when missing; see the header comment for a damaged
    /// file. Null with `error` set when no database can be had there at all.
    static std::unique_ptr<Database> open(const std::filesystem::path& file, std::string& error,
                                          Journal journal = PLATFORM_JOURNAL);

    const std::filesystem::path& path() const { return m_path; }
    /// True when the file could be had only for reading (a folder or file this user may not write):
    /// every write then fails. readOnlyWhy() says why it could not be written.
    bool readOnly() const { return m_readOnly; }
    const std::string& readOnlyWhy() const { return m_readOnlyWhy; }
    /// Where a damaged file was moved at open; empty when none was.
    const std::filesystem::path& movedAside() const { return m_movedAside; }

    /// Runs fixed SQL text written in the program (one or more statements). Never pass outside data
    /// here: prepare and bind it.
    bool exec(const char* sql, std::string& error);
    /// A statement for `sql`, with '?' marks for its values; check ok().
    Statement prepare(const char* sql);

    /// A write transaction taken at once (BEGIN IMMEDIATE), so a second writer waits at the start
    /// rather than failing half-way.
    bool begin(std::string& error);
    bool commit(std::string& error);
    /// Undoes the open transaction, if any.
    void rollback();

    /// The row id of the latest insert on this connection.
    std::int64_t lastInsertId() const;

    /// What the last failure to store the kept folder beyond the program was, since the last call:
    /// `Failed` (the page's IndexedDB refused it), `OutOfRoom` (the browser's quota for the page is
    /// used up), or `None`. Each report is handed on once. Game thread only.
    enum class StoreFailure { None, Failed, OutOfRoom };
    static StoreFailure takeStoreFailure();
    /// The page's report that storing the folder failed (tests call it too).
    static void reportStoreFailure(StoreFailure failure);

    /// The schema version kept in the file's header (PRAGMA user_version); 0 for a new file.
    int userVersion();
    bool setUserVersion(int version, std::string& error);

private:
    Database() = default;
    static std::unique_ptr<Database> openOnce(const std::filesystem::path& file, Journal journal, bool& damaged,
                                              std::string& error);
    static std::unique_ptr<Database> openReadOnly(const std::filesystem::path& file, std::string& error);
    bool quickCheck(bool& damaged, std::string& error);

    void* m_db = nullptr;  // sqlite3
    std::filesystem::path m_path;
    std::filesystem::path m_movedAside;
    bool m_readOnly = false;
    std::string m_readOnlyWhy;
};

}  // namespace engine
