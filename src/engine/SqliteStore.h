#pragma once
// The SQLite file behind UserDefault: one table of key/value rows in WAL mode.
// Every statement takes its keys and values as bound parameters.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/Result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using StoredValue = std::variant<std::int64_t, double, std::string>;

class SqliteStore {
public:
    // Why an open failed decides what the caller may do with the file.
    enum class OpenFailure {
        Damaged,      // not a store of ours or not readable as one: safe to move aside
        Unavailable,  // locked by another process or the directory is unusable: leave it be
    };
    struct OpenError {
        OpenFailure kind;
        std::string message;
    };

    // Opens or creates the store and reads every row; nothing is written to a
    // file that turns out to be damaged.
    static std::variant<std::unique_ptr<SqliteStore>, OpenError> open(const std::string& path);

    ~SqliteStore();
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // The rows read when the store was opened.
    std::map<std::string, StoredValue> takeLoadedValues() { return std::move(m_loaded); }

    // Writes every change in one transaction: a value is upserted, an empty
    // optional deletes the key. On failure nothing of the batch is kept.
    Status write(const std::map<std::string, std::optional<StoredValue>>& changes);

    const std::string& path() const { return m_path; }
    // How long a write waits for another process's lock before failing.
    void setLockWait(int milliseconds);

private:
    SqliteStore(sqlite3* db, std::string path);
    std::string describe(const std::string& what) const;
    Status exec(const char* sql);
    Status prepareStatements();
    Status readAll();

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    std::string m_path;
    std::map<std::string, StoredValue> m_loaded;
};

}  // namespace engine
