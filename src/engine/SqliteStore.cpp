/*
 * Keeps key/value pairs in an SQLite file. Opening runs in a fixed order: read-only checks, then
 * the switch to WAL, the table, the reading of all rows into memory and last the two prepared
 * statements that write reuses. A failure on the way is sorted into damaged or unavailable from
 * SQLite's error code or from what a check found, and the half-open store closes itself. Later
 * changes go out as batches, each in its own transaction.
 */
#include "engine/SqliteStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <set>

namespace engine {

namespace {

// Checks that only read the file come first, so a foreign or damaged file is
// left exactly as it was found.
constexpr const char* kQuickCheck = "PRAGMA quick_check";
// The type filter leaves out the index SQLite makes by itself for the text primary key, so a
// store's own file lists just "kv".
constexpr const char* kListTables = "SELECT name FROM sqlite_schema WHERE type = 'table'";
// The value column has no declared type, so SQLite keeps each value's own kind: 5, 5.0 and "5"
// come back as integer, float and text, which readAll depends on.
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
constexpr const char* kSelectAll = "SELECT key, value FROM kv";
constexpr const char* kUpsert =
    "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM kv WHERE key = ?1";

bool isDamageCode(int rc) {
    // Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267,
    // and 267 & 0xff is 11, SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Finalizes on every way out of a scope; a null statement, as left by a failed prepare, is a
// harmless no-op for sqlite3_finalize.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

}  // namespace

SqliteStore::SqliteStore(sqlite3* db, std::string path) : m_db(db), m_path(std::move(path)) {}

// Statements go before the connection, since sqlite3_close refuses to close while any are left.
// After an early open failure both are still null.
SqliteStore::~SqliteStore() {
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_delete);
    sqlite3_close(m_db);
}

std::string SqliteStore::describe(const std::string& what) const {
    return m_path + ": " + what + ": " + sqlite3_errmsg(m_db);
}

Status SqliteStore::exec(const char* sql) {
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return fail(describe(sql));
    return success();
}

std::variant<std::unique_ptr<SqliteStore>, SqliteStore::OpenError> SqliteStore::open(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    bool exists = fs::exists(path, ec);
    if (exists && !fs::is_regular_file(path, ec))
        return OpenError{OpenFailure::Damaged, path + ": not a regular file"};

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Takes ownership before rc is looked at: a failed open usually still returns a handle, which
    // holds the error text and has to be closed.
    std::unique_ptr<SqliteStore> store(new SqliteStore(raw, path));
    if (rc != SQLITE_OK)
        return OpenError{isDamageCode(rc) ? OpenFailure::Damaged : OpenFailure::Unavailable, store->describe("open")};
    // Another instance of the game may hold the write lock for a moment; wait
    // a bounded time rather than failing at once.
    sqlite3_busy_timeout(raw, 1000);

    // Reads the connection's latest error, so it must be called before any other SQLite call
    // replaces it.
    auto failure = [&](const std::string& what) {
        int code = sqlite3_errcode(store->m_db);
        return OpenError{isDamageCode(code) ? OpenFailure::Damaged : OpenFailure::Unavailable, store->describe(what)};
    };

    {
        // The block finalizes the statement at its end. A read still in progress would make the
        // later change to WAL fail.
        Statement check;
        if (sqlite3_prepare_v2(raw, kQuickCheck, -1, &check.stmt, nullptr) != SQLITE_OK) return failure("integrity check");
        // One row is enough: a sound database yields the single row "ok", otherwise the first row
        // describes a problem and goes into the message.
        rc = sqlite3_step(check.stmt);
        if (rc != SQLITE_ROW) return failure("integrity check");
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
        std::string verdict = text ? text : "";
        if (verdict != "ok") return OpenError{OpenFailure::Damaged, path + ": integrity check: " + verdict};
    }
    {
        Statement tables;
        if (sqlite3_prepare_v2(raw, kListTables, -1, &tables.stmt, nullptr) != SQLITE_OK) return failure("schema");
        std::set<std::string> names;
        while ((rc = sqlite3_step(tables.stmt)) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(tables.stmt, 0));
            names.insert(name ? name : "");
        }
        if (rc != SQLITE_DONE) return failure("schema");
        // No tables at all means a new or empty database, which is accepted and gets its table
        // below.
        if (!names.empty() && names != std::set<std::string>{"kv"})
            return OpenError{OpenFailure::Damaged, path + ": not a key-value store (has other tables)"};
    }
    {
        Statement mode;
        if (sqlite3_prepare_v2(raw, "PRAGMA journal_mode = WAL", -1, &mode.stmt, nullptr) != SQLITE_OK ||
            sqlite3_step(mode.stmt) != SQLITE_ROW)
            return failure("journal mode");
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mode.stmt, 0));
        std::string journal = text ? text : "";
        // SQLite answers with the mode now in force, so a refused change can still return a row,
        // such as "delete"; only the text tells.
        if (journal != "wal") return OpenError{OpenFailure::Unavailable, path + ": cannot use a WAL journal"};
    }
    // FULL syncs the journal on every commit, so a flush that returned survives
    // a power loss too; the game flushes once per player action, so the cost
    // (a fraction of a millisecond here) is never felt.
    if (auto s = store->exec("PRAGMA synchronous = FULL"); !s) return failure("synchronous");
    if (auto s = store->exec(kCreateTable); !s) return failure("create table");
    if (auto s = store->readAll(); !s) {
        int code = sqlite3_errcode(store->m_db);
        // A plain SQLITE_ERROR counts as damage here because only the table's name was checked: a
        // "kv" without a "value" column fails when the SELECT is prepared.
        bool damaged = isDamageCode(code) || (code & 0xff) == SQLITE_ERROR;
        return OpenError{damaged ? OpenFailure::Damaged : OpenFailure::Unavailable, s.error()};
    }
    // Has to follow the table's creation, as SQLite resolves table and column names while
    // preparing.
    if (auto s = store->prepareStatements(); !s) return failure("prepare");
    return store;
}

Status SqliteStore::readAll() {
    Statement select;
    if (sqlite3_prepare_v2(m_db, kSelectAll, -1, &select.stmt, nullptr) != SQLITE_OK) return fail(describe("read"));
    int rc;
    while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 0));
        // CREATE TABLE IF NOT EXISTS leaves an existing "kv" untouched, so its key column may
        // allow nulls; such rows are skipped.
        if (!keyText) continue;
        // The byte count is asked for after the text, so it measures the UTF-8 form, and it keeps
        // zero bytes inside a key.
        std::string key(keyText, static_cast<size_t>(sqlite3_column_bytes(select.stmt, 0)));
        switch (sqlite3_column_type(select.stmt, 1)) {
            case SQLITE_INTEGER: m_loaded[key] = static_cast<std::int64_t>(sqlite3_column_int64(select.stmt, 1)); break;
            case SQLITE_FLOAT: m_loaded[key] = sqlite3_column_double(select.stmt, 1); break;
            case SQLITE_NULL: break;
            default: {
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(select.stmt, 1));
                int size = sqlite3_column_bytes(select.stmt, 1);
                m_loaded[key] = std::string(bytes ? bytes : "", static_cast<size_t>(size));
            }
        }
    }
    if (rc != SQLITE_DONE) return fail(describe("read"));
    return success();
}

Status SqliteStore::prepareStatements() {
    if (sqlite3_prepare_v2(m_db, kUpsert, -1, &m_upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(m_db, kDelete, -1, &m_delete, nullptr) != SQLITE_OK)
        return fail(describe("prepare"));
    return success();
}

void SqliteStore::setLockWait(int milliseconds) { sqlite3_busy_timeout(m_db, milliseconds); }

Status SqliteStore::write(const std::map<std::string, std::optional<StoredValue>>& changes) {
    if (changes.empty()) return success();
    // IMMEDIATE takes the write lock at once, so waiting for another process, or giving up,
    // happens before any row is touched.
    if (auto s = exec("BEGIN IMMEDIATE"); !s) return s;
    for (const auto& [key, value] : changes) {
        sqlite3_stmt* stmt = value ? m_upsert : m_delete;
        // A statement that has been stepped rejects new bindings until it is reset, and both
        // statements are reused across rows and batches.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        // SQLITE_STATIC makes no copy; the bytes belong to `changes`, which outlives the step that
        // reads them.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            if (const auto* i = std::get_if<std::int64_t>(&*value)) {
                sqlite3_bind_int64(stmt, 2, *i);
            } else if (const auto* d = std::get_if<double>(&*value)) {
                sqlite3_bind_double(stmt, 2, *d);
            } else {
                const auto& text = std::get<std::string>(*value);
                sqlite3_bind_text(stmt, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE) {
            // The message is built first because the reset and rollback may replace the
            // connection's error text.
            Status error = fail(describe("write '" + key + "'"));
            sqlite3_reset(stmt);
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            return error;
        }
    }
    if (auto s = exec("COMMIT"); !s) {
        // A COMMIT that fails, for instance on a lock, can leave the transaction open, and the
        // next BEGIN would then fail.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return s;
    }
    return success();
}

}  // namespace engine
