#include "game/history/HistoryStore.h"

#include <algorithm>
#include <fstream>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/OwnedFile.h"
#include "engine/core/Subsystem.h"
#include "engine/platform/Database.h"

namespace Alleycraft {

namespace {

// Step n brings a file of version n to version n + 1. Never edit a step once shipped: add one.
constexpr const char* MIGRATIONS[HistoryStore::SCHEMA_VERSION] = {
    // 0 -> 1: matches, each player's game, each ball with its mark, the frame totals.
    "CREATE TABLE matches(id INTEGER PRIMARY KEY, played_at TEXT NOT NULL, alley INTEGER NOT NULL,"
    "  opponent TEXT NOT NULL, difficulty INTEGER);"
    "CREATE TABLE games(id INTEGER PRIMARY KEY,"
    "  match_id INTEGER NOT NULL REFERENCES matches(id) ON DELETE CASCADE,"
    "  player INTEGER NOT NULL, computer INTEGER NOT NULL, total INTEGER NOT NULL);"
    "CREATE TABLE frames(game_id INTEGER NOT NULL REFERENCES games(id) ON DELETE CASCADE,"
    "  frame INTEGER NOT NULL, total INTEGER NOT NULL, PRIMARY KEY(game_id, frame));"
    "CREATE TABLE balls(game_id INTEGER NOT NULL REFERENCES games(id) ON DELETE CASCADE,"
    "  seq INTEGER NOT NULL, frame INTEGER NOT NULL, ball INTEGER NOT NULL, pins INTEGER NOT NULL,"
    "  gutter INTEGER NOT NULL, mark TEXT NOT NULL, PRIMARY KEY(game_id, seq));",
    // 1 -> 2: the lane's oil pattern, and which pins each ball left standing (bit n-1: pin n), for
    // splits and the rack picture. Older balls keep NULL: not known.
    "ALTER TABLE matches ADD COLUMN oil_pattern TEXT;"
    "ALTER TABLE balls ADD COLUMN standing INTEGER;"
    "CREATE INDEX games_by_match ON games(match_id);",
};

std::string csvField(const std::string& s) {
    if (s.find_first_of(",\"\n\r") == std::string::npos) return s;
    std::string q = "\"";
    for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

// The engine owns the history for the run; the game reaches it through HistoryStore::of.
// The run's history; a null store when one was asked for and could not be had.
struct Holder : engine::Subsystem {
    explicit Holder(std::unique_ptr<HistoryStore> s) : store(std::move(s)) {}
    std::unique_ptr<HistoryStore> store;
    bool lossTold = false;  // the player was told this run's games are lost
};

std::string pinList(PinMask standing) {
    if (standing == UNKNOWN_PINS) return "";
    std::string s;
    for (int p = 1; p <= 10; ++p)
        if (standing & (1 << (p - 1))) {
            if (!s.empty()) s += ' ';
            s += std::to_string(p);
        }
    return s;
}

// True when `file` starts as every SQLite database does.
bool holdsDatabase(const std::filesystem::path& file) {
    static constexpr char HEADER[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    char head[sizeof HEADER] = {};
    std::ifstream in(file, std::ios::binary);
    return in.read(head, sizeof head) && std::equal(head, head + sizeof head, HEADER);
}

// Why the history may not be opened at `file`, or empty when it may. As with the settings file, a
// link is followed only to this user's regular file, and here only to one that holds a database:
// SQLite would otherwise create a link's missing target, or take another file for a damaged history.
std::string refusalOf(const std::filesystem::path& file) {
    namespace files = engine::files;
    if (files::isLink(file)) {
        const std::filesystem::path target = files::linkTarget(file);
        if (std::string why = files::linkRefusal(target); !why.empty()) return why;
        if (!holdsDatabase(target))
            return "is a link to " + files::quoted(target) + ", which is not an SQLite database";
        return "";
    }
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::symlink_status(file, ec);
    if (std::filesystem::exists(st) && !std::filesystem::is_regular_file(st)) return "is not a regular file";
    return "";
}

}  // namespace

HistoryStore::HistoryStore(std::unique_ptr<engine::Database> db) : m_db(std::move(db)) {}
HistoryStore::~HistoryStore() = default;

const std::filesystem::path& HistoryStore::path() const { return m_db->path(); }
const std::filesystem::path& HistoryStore::movedAside() const { return m_db->movedAside(); }

std::filesystem::path HistoryStore::besideSettings(const std::filesystem::path& settingsFile) {
    if (settingsFile.empty()) return {};
    return settingsFile.parent_path() / "history.sqlite";
}

std::unique_ptr<HistoryStore> HistoryStore::open(const std::filesystem::path& file, std::string& error) {
    if (std::string why = refusalOf(file); !why.empty()) {
        error = "it " + why + ", and is left as it is";
        return nullptr;
    }
    std::unique_ptr<engine::Database> db = engine::Database::open(file, error);
    if (!db) return nullptr;
    std::unique_ptr<HistoryStore> store(new HistoryStore(std::move(db)));
    if (store->m_db->readOnly()) {
        // Nothing can be written: neither a match nor a step forward of an older file's schema.
        const int version = store->m_db->userVersion();
        if (version < SCHEMA_VERSION) {
            error = "it is read-only (" + store->m_db->readOnlyWhy() + ") and from an older game (schema " +
                    std::to_string(version) + "), which is read only once brought forward";
            return nullptr;
        }
        store->m_newer = version > SCHEMA_VERSION;
        engine::Log::warning("HISTORY: " + file.string() + " is read-only (" + store->m_db->readOnlyWhy() +
                             "); it is read, and games played are not kept");
        return store;
    }
    if (!store->migrate(error)) return nullptr;
    return store;
}

HistoryStore* HistoryStore::install(engine::Engine& engine, const std::filesystem::path& file) {
    std::string error;
    std::unique_ptr<HistoryStore> store = open(file, error);
    if (!store) {
        engine::Log::warning("HISTORY: cannot open " + file.string() + ": " + error + "; games are not kept");
        // Kept empty: each game over can then tell the player that this game was not saved.
        engine.addSubsystem<Holder>(nullptr);
        return nullptr;
    }
    HistoryStore* s = store.get();
    engine.addSubsystem<Holder>(std::move(store));
    return s;
}

HistoryStore* HistoryStore::of(const engine::Engine& engine) {
    const Holder* h = engine.subsystem<Holder>();
    return h ? h->store.get() : nullptr;
}

bool HistoryStore::lost(const engine::Engine& engine) {
    const Holder* h = engine.subsystem<Holder>();
    return h && !h->store;
}

bool HistoryStore::lossToTell(const engine::Engine& engine) {
    Holder* h = engine.subsystem<Holder>();
    if (!h || h->store || h->lossTold) return false;
    h->lossTold = true;
    return true;
}

bool HistoryStore::migrate(std::string& error) {
    // Under the write lock, so two copies opening an old file at once migrate it once.
    if (!m_db->begin(error)) return false;
    const int version = m_db->userVersion();
    if (version > SCHEMA_VERSION) {
        m_db->rollback();
        m_newer = true;
        engine::Log::warning("HISTORY: " + path().string() + " was written by a newer game (schema " +
                             std::to_string(version) + "); it is read but not written");
        return true;
    }
    for (int v = version; v < SCHEMA_VERSION; ++v) {
        if (!m_db->exec(MIGRATIONS[v], error)) {
            error = "schema step " + std::to_string(v) + " to " + std::to_string(v + 1) + ": " + error;
            m_db->rollback();
            return false;
        }
    }
    if (version != SCHEMA_VERSION && !m_db->setUserVersion(SCHEMA_VERSION, error)) {
        m_db->rollback();
        return false;
    }
    if (!m_db->commit(error)) {
        m_db->rollback();
        return false;
    }
    if (version != 0 && version != SCHEMA_VERSION)
        engine::Log::info("HISTORY: " + path().string() + " brought from schema " + std::to_string(version) + " to " +
                          std::to_string(SCHEMA_VERSION));
    return true;
}

bool HistoryStore::save(MatchRecord& match, std::string& error) {
    if (m_db->readOnly()) {
        error = "the history is read-only (" + m_db->readOnlyWhy() + ")";
        return false;
    }
    if (m_newer) {
        error = "the history file belongs to a newer game";
        return false;
    }
    if (!m_db->begin(error)) return false;
    auto fail = [&](const engine::Statement& s) {
        error = s.error();
        m_db->rollback();
        return false;
    };
    engine::Statement m =
        m_db->prepare("INSERT INTO matches(played_at, alley, oil_pattern, opponent, difficulty) VALUES(?, ?, ?, ?, ?)");
    m.bind(1, match.playedAt).bind(2, match.alley);
    if (match.oilPattern.empty())
        m.bindNull(3);
    else
        m.bind(3, match.oilPattern);
    m.bind(4, match.opponent);
    if (match.difficulty < 0)
        m.bindNull(5);
    else
        m.bind(5, match.difficulty);
    m.step();
    if (!m.ok()) return fail(m);
    const std::int64_t matchId = m_db->lastInsertId();

    engine::Statement g = m_db->prepare("INSERT INTO games(match_id, player, computer, total) VALUES(?, ?, ?, ?)");
    engine::Statement f = m_db->prepare("INSERT INTO frames(game_id, frame, total) VALUES(?, ?, ?)");
    engine::Statement b = m_db->prepare(
        "INSERT INTO balls(game_id, seq, frame, ball, pins, gutter, mark, standing) VALUES(?, ?, ?, ?, ?, ?, ?, ?)");
    for (const GameRecord& game : match.games) {
        g.reset();
        g.bind(1, matchId).bind(2, game.player).bind(3, game.computer ? 1 : 0).bind(4, game.total);
        g.step();
        if (!g.ok()) return fail(g);
        const std::int64_t gameId = m_db->lastInsertId();
        for (int i = 0; i < 10; ++i) {
            f.reset();
            f.bind(1, gameId).bind(2, i).bind(3, game.frameTotals[static_cast<std::size_t>(i)]);
            f.step();
            if (!f.ok()) return fail(f);
        }
        for (std::size_t i = 0; i < game.balls.size(); ++i) {
            const BallRecord& ball = game.balls[i];
            b.reset();
            b.bind(1, gameId).bind(2, static_cast<int>(i)).bind(3, ball.frame).bind(4, ball.ball).bind(5, ball.pins);
            b.bind(6, ball.gutter ? 1 : 0).bind(7, ball.mark);
            if (ball.standing == UNKNOWN_PINS)
                b.bindNull(8);
            else
                b.bind(8, ball.standing);
            b.step();
            if (!b.ok()) return fail(b);
        }
    }
    if (!m_db->commit(error)) {
        m_db->rollback();
        return false;
    }
    match.id = matchId;
    return true;
}

std::vector<MatchRecord> HistoryStore::load(std::string& error) {
    std::vector<MatchRecord> matches;
    std::map<std::int64_t, std::size_t> matchAt;
    std::map<std::int64_t, std::pair<std::size_t, std::size_t>> gameAt;
    engine::Statement m =
        m_db->prepare("SELECT id, played_at, alley, oil_pattern, opponent, difficulty FROM matches ORDER BY id");
    while (m.step()) {
        MatchRecord r;
        r.id = m.columnInt(0);
        r.playedAt = m.columnText(1);
        r.alley = static_cast<int>(m.columnInt(2));
        r.oilPattern = m.columnText(3);
        r.opponent = m.columnText(4);
        r.difficulty = m.columnIsNull(5) ? -1 : static_cast<int>(m.columnInt(5));
        matchAt[r.id] = matches.size();
        matches.push_back(std::move(r));
    }
    if (!m.ok()) {
        error = m.error();
        return {};
    }
    engine::Statement g = m_db->prepare("SELECT id, match_id, player, computer, total FROM games ORDER BY id");
    while (g.step()) {
        auto at = matchAt.find(g.columnInt(1));
        if (at == matchAt.end()) continue;
        GameRecord game;
        game.player = static_cast<int>(g.columnInt(2));
        game.computer = g.columnInt(3) != 0;
        game.total = static_cast<int>(g.columnInt(4));
        std::vector<GameRecord>& games = matches[at->second].games;
        gameAt[g.columnInt(0)] = {at->second, games.size()};
        games.push_back(std::move(game));
    }
    engine::Statement f = m_db->prepare("SELECT game_id, frame, total FROM frames");
    while (f.step()) {
        auto at = gameAt.find(f.columnInt(0));
        const std::int64_t frame = f.columnInt(1);
        if (at == gameAt.end() || frame < 0 || frame >= 10) continue;
        matches[at->second.first].games[at->second.second].frameTotals[static_cast<std::size_t>(frame)] =
            static_cast<int>(f.columnInt(2));
    }
    engine::Statement b =
        m_db->prepare("SELECT game_id, frame, ball, pins, gutter, mark, standing FROM balls ORDER BY game_id, seq");
    while (b.step()) {
        auto at = gameAt.find(b.columnInt(0));
        if (at == gameAt.end()) continue;
        BallRecord ball;
        ball.frame = static_cast<int>(b.columnInt(1));
        ball.ball = static_cast<int>(b.columnInt(2));
        ball.pins = static_cast<int>(b.columnInt(3));
        ball.gutter = b.columnInt(4) != 0;
        ball.mark = b.columnText(5);
        ball.standing = b.columnIsNull(6) ? UNKNOWN_PINS : static_cast<PinMask>(b.columnInt(6)) & ALL_PINS_MASK;
        matches[at->second.first].games[at->second.second].balls.push_back(std::move(ball));
    }
    for (const engine::Statement* s : {&g, &f, &b})
        if (!s->ok()) {
            error = s->error();
            return {};
        }
    return matches;
}

std::string historyCsv(const std::vector<MatchRecord>& matches) {
    std::string out =
        "match,played_at,alley,oil_pattern,opponent,difficulty,player,computer,frame,ball,pins,gutter,mark,"
        "standing_after,frame_total,game_total\n";
    for (const MatchRecord& m : matches)
        for (const GameRecord& g : m.games)
            for (const BallRecord& b : g.balls) {
                const bool inFrame = b.frame >= 0 && b.frame < 10;
                out += std::to_string(m.id) + "," + csvField(m.playedAt) + "," + std::to_string(m.alley) + "," +
                       csvField(m.oilPattern) + "," + csvField(m.opponent) + "," +
                       (m.difficulty < 0 ? std::string() : std::to_string(m.difficulty)) + "," +
                       std::to_string(g.player + 1) + "," + (g.computer ? "1" : "0") + "," +
                       std::to_string(b.frame + 1) + "," + std::to_string(b.ball) + "," + std::to_string(b.pins) + "," +
                       (b.gutter ? "1" : "0") + "," + csvField(b.mark) + "," + pinList(b.standing) + "," +
                       (inFrame ? std::to_string(g.frameTotals[static_cast<std::size_t>(b.frame)]) : "") + "," +
                       std::to_string(g.total) + "\n";
            }
    return out;
}

}  // namespace Alleycraft
