#include "engine/platform/Database.h"

#include <cstdlib>
#include <ctime>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <sqlite3.h>
#include <unistd.h>

namespace engine {

#ifdef __EMSCRIPTEN__
// The page's side of the file (web/index.html). Why the page cannot keep `path` from one visit to the
// next (the browser keeps no IndexedDB for it, or the file is outside the folder it keeps); null
// when it can.
EM_JS(char*, pageCannotKeep, (const char* path), {
    var why = Module.cannotKeep ? Module.cannotKeep(UTF8ToString(path)) : 'the page keeps no files';
    if (!why) return 0;
    var size = lengthBytesUTF8(why) + 1;
    var out = _malloc(size);
    stringToUTF8(why, out, size);
    return out;
});
// A transaction on `path` is committing: the page stores its folder in IndexedDB once it has.
EM_JS(void, pageFileCommitting, (const char* path), {
    if (Module.onFileCommit) Module.onFileCommit(UTF8ToString(path));
});
#endif

namespace {
sqlite3* db(void* p) { return static_cast<sqlite3*>(p); }
sqlite3_stmt* stmt(void* p) { return static_cast<sqlite3_stmt*>(p); }

Database::StoreFailure& pendingStoreFailure() {
    static Database::StoreFailure failure = Database::StoreFailure::None;
    return failure;
}

bool damageCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &parts);
    return buf;
}
}  // namespace

Statement::~Statement() {
    if (m_handle) sqlite3_finalize(stmt(m_handle));
}

Statement::Statement(Statement&& other) noexcept
    : m_handle(other.m_handle), m_db(other.m_db), m_error(std::move(other.m_error)) {
    other.m_handle = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        if (m_handle) sqlite3_finalize(stmt(m_handle));
        m_handle = other.m_handle;
        m_db = other.m_db;
        m_error = std::move(other.m_error);
        other.m_handle = nullptr;
    }
    return *this;
}

void Statement::fail(const std::string& what) {
    if (m_error.empty()) m_error = what + ": " + (m_db ? sqlite3_errmsg(db(m_db)) : "no database");
}

Statement& Statement::bind(int index, std::int64_t value) {
    if (m_handle && sqlite3_bind_int64(stmt(m_handle), index, value) != SQLITE_OK) fail("bind");
    return *this;
}

Statement& Statement::bind(int index, double value) {
    if (m_handle && sqlite3_bind_double(stmt(m_handle), index, value) != SQLITE_OK) fail("bind");
    return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
    if (m_handle && sqlite3_bind_text(stmt(m_handle), index, text.data(), static_cast<int>(text.size()),
                                      SQLITE_TRANSIENT) != SQLITE_OK)
        fail("bind");
    return *this;
}

Statement& Statement::bindNull(int index) {
    if (m_handle && sqlite3_bind_null(stmt(m_handle), index) != SQLITE_OK) fail("bind");
    return *this;
}

bool Statement::step() {
    if (!ok()) return false;
    const int rc = sqlite3_step(stmt(m_handle));
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) fail("step");
    return false;
}

void Statement::reset() {
    if (!m_handle) return;
    sqlite3_reset(stmt(m_handle));
    sqlite3_clear_bindings(stmt(m_handle));
    m_error.clear();
}

std::int64_t Statement::columnInt(int column) const {
    return m_handle ? sqlite3_column_int64(stmt(m_handle), column) : 0;
}

double Statement::columnDouble(int column) const {
    return m_handle ? sqlite3_column_double(stmt(m_handle), column) : 0.0;
}

std::string Statement::columnText(int column) const {
    if (!m_handle) return {};
    const unsigned char* text = sqlite3_column_text(stmt(m_handle), column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<std::size_t>(sqlite3_column_bytes(stmt(m_handle), column)))
                : std::string();
}

bool Statement::columnIsNull(int column) const {
    return !m_handle || sqlite3_column_type(stmt(m_handle), column) == SQLITE_NULL;
}

Database::~Database() {
    if (m_db) sqlite3_close_v2(db(m_db));
}

std::unique_ptr<Database> Database::openOnce(const std::filesystem::path& file, Journal journal, bool& damaged,
                                             std::string& error) {
    damaged = false;
    std::unique_ptr<Database> d(new Database());
    d->m_path = file;
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    d->m_db = handle;
    if (rc != SQLITE_OK) {
        error = handle ? sqlite3_errmsg(handle) : "out of memory";
        damaged = damageCode(rc);
        return nullptr;
    }
    sqlite3_busy_timeout(handle, BUSY_TIMEOUT_MS);
    // The first read of the file may meet a damaged header; the quick check walks every page.
    const bool wal = journal == Journal::Wal;
    Statement mode = d->prepare(wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE");
    if (!mode.ok() || !mode.step() || mode.columnText(0) != (wal ? "wal" : "delete")) {
        const int code = sqlite3_extended_errcode(handle);
        error = mode.error().empty() ? std::string("the file refuses the ") + (wal ? "WAL" : "rollback") + " journal"
                                     : mode.error();
        damaged = damageCode(code);
        return nullptr;
    }
    if (!d->quickCheck(damaged, error)) return nullptr;
    // A write-protected file opens all the same, for reading only: it is had read-only, on purpose.
    if (sqlite3_db_readonly(handle, "main") == 1) {
        error = "the file is write-protected";
        return nullptr;
    }
    std::string ignored;
    d->exec("PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON", ignored);
#ifdef __EMSCRIPTEN__
    // Called as each commit is made; the page stores the file after this frame, once it is whole.
    sqlite3_commit_hook(
        handle,
        [](void* path) {
            pageFileCommitting(static_cast<const char*>(path));
            return 0;
        },
        const_cast<char*>(d->m_path.c_str()));
#endif
    return d;
}

bool Database::quickCheck(bool& damaged, std::string& error) {
    Statement check = prepare("PRAGMA quick_check");
    if (!check.ok() || !check.step() || check.columnText(0) != "ok") {
        std::string found = check.columnText(0);
        for (char& c : found)
            if (c == '\n') c = ' ';
        error = check.error().empty() ? "quick check: " + found : check.error();
        damaged = check.error().empty() || damageCode(sqlite3_extended_errcode(db(m_db)));
        return false;
    }
    return true;
}

namespace {
// `file` as an SQLite URI's path: every byte but the plainest percent-encoded, so a '?', '#' or '%'
// in a folder's name stays part of the name.
std::string uriPath(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    if (ec) absolute = file;
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : absolute.string()) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '-' || c == '.' || c == '_' || c == '~';
        if (plain)
            out += static_cast<char>(c);
        else
            out += {'%', HEX[c >> 4], HEX[c & 15]};
    }
    return out;
}
}  // namespace

namespace {
// Why `file` cannot be written, in the player's words where the file system says; else SQLite's.
std::string writeRefusal(const std::filesystem::path& file, const std::string& sqliteError) {
    if (::access(file.c_str(), W_OK) != 0) return "the file may not be written";
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    if (::access(folder.c_str(), W_OK) != 0) return "its folder may not be written";
    return sqliteError;
}
}  // namespace

std::unique_ptr<Database> Database::openReadOnly(const std::filesystem::path& file, std::string& error) {
    // Plain read-only first. Where the folder allows no file to be made, a WAL file's shared index
    // (-shm) cannot be either, and only an immutable open reads it: no locks, no index, the file as
    // it stands. Nobody can write beside it there, so nothing changes under the reader.
    for (const char* how : {"?mode=ro", "?immutable=1"}) {
        std::unique_ptr<Database> d(new Database());
        d->m_path = file;
        d->m_readOnly = true;
        sqlite3* handle = nullptr;
        const std::string uri = "file:" + uriPath(file) + how;
        const int rc = sqlite3_open_v2(uri.c_str(), &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        d->m_db = handle;
        if (rc != SQLITE_OK) {
            error = handle ? sqlite3_errmsg(handle) : "out of memory";
            continue;
        }
        sqlite3_busy_timeout(handle, BUSY_TIMEOUT_MS);
        bool damaged = false;
        if (d->quickCheck(damaged, error)) return d;
        if (damaged) return nullptr;  // not worth a second way in
    }
    return nullptr;
}

std::unique_ptr<Database> Database::open(const std::filesystem::path& file, std::string& error, Journal journal) {
#ifdef __EMSCRIPTEN__
    // A file the page cannot keep would vanish with it, taking the games along unseen.
    if (char* why = pageCannotKeep(file.c_str())) {
        error = why;
        std::free(why);
        return nullptr;
    }
#endif
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    bool damaged = false;
    std::unique_ptr<Database> d = openOnce(file, journal, damaged, error);
    if (d) return d;
    if (!damaged) {
        // A history in a folder or file this user may not write is still read.
        std::error_code fileEc;
        if (!std::filesystem::is_regular_file(file, fileEc)) return nullptr;
        std::string readError;
        d = openReadOnly(file, readError);
        if (d) {
            d->m_readOnlyWhy = writeRefusal(file, error);
            error.clear();
        }
        return d;
    }
    // Kept aside, never deleted: the player's games may still be recovered from it by hand.
    std::filesystem::path aside = file.string() + ".damaged-" + utcStamp();
    for (int n = 2; std::filesystem::exists(aside, ec); ++n)
        aside = file.string() + ".damaged-" + utcStamp() + "-" + std::to_string(n);
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        error = "the damaged file could not be moved aside: " + ec.message();
        return nullptr;
    }
    // A journal left beside the file belongs to it: the new file must not be rolled back with it.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::filesystem::path part = file.string() + suffix;
        std::error_code partEc;
        if (std::filesystem::exists(part, partEc)) std::filesystem::rename(part, aside.string() + suffix, partEc);
    }
    Log::warning("DATABASE: " + file.string() + " is damaged (" + error + "); kept as " + aside.string() +
                 " and a new one started");
    error.clear();
    d = openOnce(file, journal, damaged, error);
    if (d) d->m_movedAside = aside;
    return d;
}

bool Database::exec(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db(m_db), sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db(m_db));
    sqlite3_free(message);
    return false;
}

Statement Database::prepare(const char* sql) {
    Statement s;
    s.m_db = m_db;
    sqlite3_stmt* handle = nullptr;
    if (sqlite3_prepare_v2(db(m_db), sql, -1, &handle, nullptr) != SQLITE_OK) {
        s.m_error = std::string("prepare: ") + sqlite3_errmsg(db(m_db));
        // A failed prepare leaves no statement; a placeholder handle would be finalised twice.
        s.m_handle = nullptr;
        return s;
    }
    s.m_handle = handle;
    return s;
}

Database::StoreFailure Database::takeStoreFailure() { return std::exchange(pendingStoreFailure(), StoreFailure::None); }

void Database::reportStoreFailure(StoreFailure failure) {
    // A full store is the more telling of two reports in one frame.
    if (pendingStoreFailure() != StoreFailure::OutOfRoom) pendingStoreFailure() = failure;
}

bool Database::begin(std::string& error) { return exec("BEGIN IMMEDIATE", error); }
bool Database::commit(std::string& error) { return exec("COMMIT", error); }

void Database::rollback() {
    if (!sqlite3_get_autocommit(db(m_db))) {
        std::string ignored;
        exec("ROLLBACK", ignored);
    }
}

std::int64_t Database::lastInsertId() const { return sqlite3_last_insert_rowid(db(m_db)); }

int Database::userVersion() {
    Statement s = prepare("PRAGMA user_version");
    return s.step() ? static_cast<int>(s.columnInt(0)) : 0;
}

bool Database::setUserVersion(int version, std::string& error) {
    // A pragma takes no bound values; the number is the program's own, never outside data.
    const std::string sql = "PRAGMA user_version=" + std::to_string(version);
    return exec(sql.c_str(), error);
}

}  // namespace engine

#ifdef __EMSCRIPTEN__
// The page calls this when the browser refused to store the kept folder in IndexedDB (`outOfRoom`:
// its quota for the page is used up), once for each run of failed stores.
extern "C" EMSCRIPTEN_KEEPALIVE void alleycraft_store_failed(int outOfRoom) {
    engine::Database::reportStoreFailure(outOfRoom ? engine::Database::StoreFailure::OutOfRoom
                                                   : engine::Database::StoreFailure::Failed);
}
#endif
