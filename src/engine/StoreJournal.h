#pragma once
// A record of every flush of the key-value store, for the kill test
// (tools/killtest): with PINDORA_STORE_JOURNAL naming a file, each flush first
// appends the changes it is about to write and, once the transaction has
// committed, a line saying so. A process killed at any moment leaves at most
// one flush begun and not marked committed. Each record is one write(2), but a
// kill in the middle of a long one can still cut it short; the next record
// then starts with a line "torn" of its own, and the cut record (always a
// begun flush, which never reached the store) is to be dropped. Lines:
//   begin N                 then one line per change:
//   set KEY TYPE VALUE      TYPE i (integer), d (double) or s (text)
//   delete KEY
//   committed N
//   torn
// with tab separators, and backslash, tab and newline in keys and values
// written as \\, \t and \n.
#include <map>
#include <optional>
#include <string>

#include "engine/SqliteStore.h"

namespace engine {

class StoreJournal {
public:
    static constexpr const char* kEnvironmentVariable = "PINDORA_STORE_JOURNAL";

    // The journal the environment names, or none.
    static std::optional<StoreJournal> fromEnvironment();
    explicit StoreJournal(std::string path) : m_path(std::move(path)) {}

    void begin(const std::map<std::string, std::optional<StoredValue>>& changes);
    void committed();

private:
    void append(const std::string& record) const;

    std::string m_path;
    long m_flushes = 0;
};

}  // namespace engine
