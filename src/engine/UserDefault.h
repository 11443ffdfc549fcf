#pragma once
// The persistent key-value store: the SQLite file profile.sqlite3 in the
// writable directory. Values set between flushes live in memory and are
// written together by flush(), one transaction each, so a crash loses at most
// the changes since the last flush and never damages what was flushed.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Result.h"
#include "engine/SqliteStore.h"
#include "engine/StoreJournal.h"

namespace engine {

class UserDefault {
public:
    static constexpr const char* kFileName = "profile.sqlite3";

    // Opens the store in FileUtils' writable directory on first use.
    static UserDefault& getInstance();
    // Closes the store after flushing pending changes; the next getInstance()
    // opens it again (for tests and for a changed writable directory).
    static void destroyInstance();
    // destroyInstance() followed by getInstance().
    static UserDefault& resetInstance();

    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    // A getter returns its default when the key is absent or its value cannot
    // be read as the asked type (an integer out of range, text that is not a number).
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {}) const;
    bool hasKey(const std::string& key) const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);

    // Writes every change since the last successful flush in one transaction.
    // On failure the changes stay pending and the next flush tries again.
    Status flush();
    bool hasPendingChanges() const { return !m_pending.empty(); }
    // How long a flush waits for another process holding the store (1 s by default).
    void setLockWait(int milliseconds);

    const std::string& getFilePath() const { return m_path; }
    // Where a damaged store found at open was moved to, or "".
    const std::string& getMovedAsidePath() const { return m_movedAside; }
    // False when no store could be opened: values then live in memory only and
    // every flush reports why.
    bool isPersistent() const { return m_store != nullptr; }

private:
    explicit UserDefault(std::string path);
    void open();
    void set(const std::string& key, StoredValue value);
    const StoredValue* find(const std::string& key) const;

    std::string m_path;
    std::unique_ptr<SqliteStore> m_store;
    std::string m_openError;
    std::string m_movedAside;
    std::map<std::string, StoredValue> m_values;
    std::map<std::string, std::optional<StoredValue>> m_pending;
    // Set by PINDORA_STORE_JOURNAL, for the kill test.
    std::optional<StoreJournal> m_journal = StoreJournal::fromEnvironment();
};

}  // namespace engine
