#include "engine/storage/store.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "engine/app/log.h"
#include "engine/storage/store_persistence.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Stored in the "kind" column; the order matches the alternatives of Value.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };
using Value = std::variant<int, float, std::string>;

bool isDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// Raised while connecting when the file is not a usable database; open() moves it aside.
struct Damaged {
    std::string reason;
};

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

std::string quoted(const fs::path& p) {
    std::string s(1, '"');
    s += p.string();
    s += '"';
    return s;
}

}  // namespace

struct Store::Impl {
    sqlite3* db = nullptr;
    fs::path path;  // empty for an in-memory store
    std::unordered_map<std::string, Value> values;
    std::unordered_set<std::string> dirty;  // keys whose row must be written or deleted
    bool clearAll = false;                  // deleteAll() since the last commit
    std::size_t commits = 0;
    std::string lastSaveError;  // logged once until saving works again
    bool connecting = false;    // inside connect(): a file that is not our store counts as damaged
    Statement begin, commit, rollback, upsert, erase, eraseAll;

    ~Impl() {
        begin.reset(), commit.reset(), rollback.reset(), upsert.reset(), erase.reset(), eraseAll.reset();
        if (db) sqlite3_close(db);
    }

    std::string where() const { return path.empty() ? std::string("in-memory store") : quoted(path); }

    // Turns a failed call into Damaged (corrupt file) or StoreError (anything else). While connecting, a file
    // that SQLite reads but that is not a store of ours (an unsupported format number, a foreign or broken
    // schema) counts as damaged too, so it is moved aside instead of locking the player out on every launch;
    // a file that another running copy holds locked is left alone.
    void check(int rc, const char* what) const {
        if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return;
        std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        const int primary = rc & 0xff;
        if (isDamage(rc)) throw Damaged{msg};
        if (connecting && (primary == SQLITE_ERROR || primary == SQLITE_SCHEMA || primary == SQLITE_FORMAT ||
                           primary == SQLITE_MISMATCH || primary == SQLITE_RANGE))
            throw Damaged{msg};
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
            throw StoreError("store: " + where() + " is in use by another running copy of the game (" + msg +
                             "); close it and start again");
        throw StoreError("store: cannot " + std::string(what) + " " + where() + ": " + msg);
    }

    Statement prepare(const char* sql) const {
        sqlite3_stmt* s = nullptr;
        check(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), "prepare statements for");
        return Statement(s);
    }

    // First column of the first row of a fixed query ("" when it returns no row).
    std::string queryText(const char* sql, const char* what) const {
        Statement s = prepare(sql);
        int rc = sqlite3_step(s.get());
        check(rc, what);
        if (rc != SQLITE_ROW) return "";
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
        return text ? text : "";
    }

    void connect(const std::string& filename) {
        connecting = true;
        connectFile(filename);
        connecting = false;
    }

    void connectFile(const std::string& filename) {
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        int rc = sqlite3_open_v2(filename.c_str(), &db, flags, nullptr);
        if (db) sqlite3_extended_result_codes(db, 1);
        check(rc, "open");
        if (!path.empty() && sqlite3_db_readonly(db, "main") == 1)
            throw StoreError("store: cannot write " + where() + ": the file is read-only");
        sqlite3_busy_timeout(db, 100);

        std::string mode = queryText("PRAGMA journal_mode=WAL", "open");
        if (!path.empty() && mode != "wal")
            logLine("store: " + where() + " cannot use WAL mode; using journal mode \"" + mode + "\"");
        // WAL with NORMAL sync: every commit is atomic and survives the process being killed.
        queryText("PRAGMA synchronous=NORMAL", "open");
        queryText("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
                  " WITHOUT ROWID",
                  "create the table in");
        std::string verdict = queryText("PRAGMA quick_check", "check");
        if (verdict != "ok") throw Damaged{"integrity check: " + verdict};
        load();

        begin = prepare("BEGIN IMMEDIATE");
        commit = prepare("COMMIT");
        rollback = prepare("ROLLBACK");
        upsert = prepare("INSERT OR REPLACE INTO kv (key, kind, value) VALUES (?1, ?2, ?3)");
        erase = prepare("DELETE FROM kv WHERE key = ?1");
        eraseAll = prepare("DELETE FROM kv");
    }

    void load() {
        Statement s = prepare("SELECT key, kind, value FROM kv");
        int rc;
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
            sqlite3_stmt* row = s.get();
            auto keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
            std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
            switch (sqlite3_column_int(row, 1)) {
                case kInt: values[key] = sqlite3_column_int(row, 2); break;
                case kFloat:
                    // SQLite keeps a NaN as NULL.
                    values[key] = sqlite3_column_type(row, 2) == SQLITE_NULL
                                      ? std::numeric_limits<float>::quiet_NaN()
                                      : static_cast<float>(sqlite3_column_double(row, 2));
                    break;
                case kString: {
                    auto text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
                    values[key] = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
                    break;
                }
                default:
                    logLine("store: key \"" + key + "\" in " + where() + " has an unknown kind; left untouched");
            }
        }
        check(rc, "read");
    }

    int run(sqlite3_stmt* s) {
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    int writeRow(const std::string& key) {
        auto it = values.find(key);
        if (it == values.end()) {
            sqlite3_bind_text(erase.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            return run(erase.get());
        }
        sqlite3_stmt* s = upsert.get();
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(s, 2, static_cast<int>(it->second.index()));
        if (auto i = std::get_if<int>(&it->second))
            sqlite3_bind_int(s, 3, *i);
        else if (auto f = std::get_if<float>(&it->second))
            sqlite3_bind_double(s, 3, *f);
        else {
            auto& text = std::get<std::string>(it->second);
            sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        return run(s);
    }

    // One transaction with every pending change; SQLITE_OK or the failing code.
    int writePending() {
        int rc = run(begin.get());
        if (rc == SQLITE_OK && clearAll) rc = run(eraseAll.get());
        for (auto it = dirty.begin(); rc == SQLITE_OK && it != dirty.end(); ++it) rc = writeRow(*it);
        if (rc == SQLITE_OK) rc = run(commit.get());
        return rc;
    }

    void set(const std::string& key, Value v) {
        auto it = values.find(key);
        if (it != values.end() && it->second == v) return;  // unchanged: nothing to commit
        values[key] = std::move(v);
        dirty.insert(key);
    }

    const Value* find(const std::string& key) const {
        auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    }
};

namespace {

// Renames the damaged file (and its -wal and -shm companions) to "<file>.damaged-<unix seconds>".
fs::path moveAside(const fs::path& file) {
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    fs::path base = file;
    base += ".damaged-" + std::to_string(seconds);
    fs::path target = base;
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec); ++n) target = fs::path(base.string() + "." + std::to_string(n));
    // The companions go first: a fresh file beside an old -wal would take the old pages back in.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path from = file.string() + suffix;
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, target.string() + suffix, ec);
        if (ec)
            throw StoreError("store: cannot move damaged " + quoted(from) + " aside: " + ec.message());
    }
    fs::rename(file, target, ec);
    if (ec) throw StoreError("store: cannot move damaged " + quoted(file) + " aside: " + ec.message());
    return target;
}

}  // namespace

Store::Store(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Store::~Store() { save(); }

std::unique_ptr<Store> Store::open(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec))
        throw StoreError("store: cannot create directory " + quoted(dir) + ": " +
                         (ec ? ec.message() : std::string("a file of that name is in the way")));
    fs::path file = dir / "store.sqlite";

    auto impl = std::make_unique<Impl>();
    impl->path = file;
    try {
        impl->connect(file.string());
    } catch (const Damaged& damage) {
        impl = std::make_unique<Impl>();  // closes the damaged file before it is moved
        impl->path = file;
        fs::path target = moveAside(file);
        logLine("store: damaged database " + quoted(file) + " (" + damage.reason + ") moved aside to " +
                quoted(target) + "; starting a fresh store");
        try {
            impl->connect(file.string());
        } catch (const Damaged& again) {
            throw StoreError("store: fresh database " + quoted(file) + " is damaged too: " + again.reason);
        }
    }
    return std::unique_ptr<Store>(new Store(std::move(impl)));
}

std::unique_ptr<Store> Store::inMemory() {
    auto impl = std::make_unique<Impl>();
    try {
        impl->connect(":memory:");
    } catch (const Damaged& damage) {
        throw StoreError("store: in-memory database failed: " + damage.reason);
    }
    return std::unique_ptr<Store>(new Store(std::move(impl)));
}

void Store::setInt(const std::string& key, int v) { impl_->set(key, v); }
void Store::setFloat(const std::string& key, float v) { impl_->set(key, v); }
void Store::setString(const std::string& key, const std::string& v) { impl_->set(key, v); }

int Store::getInt(const std::string& key, int def) const {
    auto v = impl_->find(key);
    auto i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : def;
}

float Store::getFloat(const std::string& key, float def) const {
    auto v = impl_->find(key);
    if (!v) return def;
    if (auto f = std::get_if<float>(v)) return *f;
    if (auto i = std::get_if<int>(v)) return static_cast<float>(*i);
    return def;
}

std::string Store::getString(const std::string& key, const std::string& def) const {
    auto v = impl_->find(key);
    auto s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : def;
}

bool Store::hasKey(const std::string& key) const { return impl_->find(key) != nullptr; }

void Store::deleteKey(const std::string& key) {
    if (impl_->values.erase(key)) impl_->dirty.insert(key);
}

void Store::deleteAll() {
    impl_->values.clear();
    impl_->dirty.clear();
    impl_->clearAll = true;
}

void Store::save() {
    Impl& m = *impl_;
    if (!m.clearAll && m.dirty.empty()) return;
    int rc = m.writePending();
    if (rc != SQLITE_OK) {
        std::string error = sqlite3_errmsg(m.db);
        if (!sqlite3_get_autocommit(m.db)) m.run(m.rollback.get());
        // The changes stay pending; the next save tries again. Say so once, not every frame.
        if (error != m.lastSaveError)
            logLine("store: cannot save " + std::to_string(m.dirty.size()) + " keys to " + m.where() + ": " +
                    error + "; will retry");
        m.lastSaveError = error;
        return;
    }
    if (!m.lastSaveError.empty()) logLine("store: saving to " + m.where() + " works again");
    m.lastSaveError.clear();
    m.dirty.clear();
    m.clearAll = false;
    ++m.commits;
    persistCommittedStore();
}

std::size_t Store::commits() const { return impl_->commits; }

const std::string& Store::saveError() const { return impl_->lastSaveError; }

std::size_t Store::unsavedCount() const { return impl_->dirty.size() + (impl_->clearAll ? 1 : 0); }

void Store::limitPages(long pages) {
    // max_page_count cannot go below the file's present size, so a cap "now" is the current page count.
    const std::string sql = "PRAGMA max_page_count=" + std::to_string(pages > 0 ? pages : 1073741823L);
    impl_->queryText(sql.c_str(), "limit");
}

const fs::path& Store::path() const { return impl_->path; }

}  // namespace engine
