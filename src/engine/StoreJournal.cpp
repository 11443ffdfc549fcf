/*
 * Appends a text record of each store flush to a journal file. begin() numbers the flush and lists
 * its changes, and committed() repeats that number, so the two must be called in this order around
 * the transaction. Both write through append(), which opens the file for each record and first
 * checks how the last one ended.
 */
#include "engine/StoreJournal.h"

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

// Keeps a key or text value within its own field and line, as tabs and newlines separate those.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\\\";
        else if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

std::string typed(const StoredValue& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) return "i\t" + std::to_string(*i);
    if (const auto* d = std::get_if<double>(&value)) {
        // 17 significant digits are enough to read the same double back; the longest such text,
        // with sign and exponent, is 24 characters.
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.17g", *d);
        return std::string("d\t") + buffer;
    }
    return "s\t" + escaped(std::get<std::string>(value));
}

}  // namespace

std::optional<StoreJournal> StoreJournal::fromEnvironment() {
    const char* path = std::getenv(kEnvironmentVariable);
    if (!path || !*path) return std::nullopt;
    return StoreJournal(path);
}

void StoreJournal::begin(const std::map<std::string, std::optional<StoredValue>>& changes) {
    std::string record = "begin\t" + std::to_string(++m_flushes) + "\n";
    // An empty optional stands for a deleted key.
    for (const auto& [key, value] : changes)
        record += value ? "set\t" + escaped(key) + "\t" + typed(*value) + "\n" : "delete\t" + escaped(key) + "\n";
    append(record);
}

void StoreJournal::committed() { append("committed\t" + std::to_string(m_flushes) + "\n"); }

void StoreJournal::append(const std::string& record) const {
    // Opened for reading as well, because the last byte is read back below.
    const int fd = ::open(m_path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    // A record a kill cut short ends without its line break.
    char last = '\n';
    const off_t size = ::lseek(fd, 0, SEEK_END);
    // An empty file or a failed read counts as ending in a line break, so no "torn" line is added.
    if (size > 0 && ::pread(fd, &last, 1, size - 1) != 1) last = '\n';
    // The leading line break closes the cut line, which puts "torn" on a line of its own.
    const std::string text = last == '\n' ? record : "\ntorn\n" + record;
    // A test aid: a journal that cannot be written fails the kill test's checks, not the game.
    [[maybe_unused]] const ssize_t written = ::write(fd, text.data(), text.size());
    ::close(fd);
}

}  // namespace engine
