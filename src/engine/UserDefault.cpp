/*
 * Serves settings from memory and saves changes to an SQLite store. Opening loads the stored
 * values into m_values, which answers the getters. Setters and deletions change m_values at once
 * and also record the change in m_pending, which flush() hands to the store and clears only on
 * success. Without a store the getters and setters still work, but flush() fails with the error
 * kept from opening.
 */
#include "engine/UserDefault.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>

#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// A function-local static, so the slot exists before its first use. Its destruction at program
// exit runs ~UserDefault, which flushes as well.
std::unique_ptr<UserDefault>& instanceSlot() {
    static std::unique_ptr<UserDefault> instance;
    return instance;
}

template <class Number>
std::optional<Number> parseNumber(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be a number: "12" parses, while "12abc" stops early with ptr short of
    // end, and "", " 12" and "+12" fail outright.
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

std::optional<std::int64_t> asInteger(const StoredValue& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) return *i;
    if (const auto* d = std::get_if<double>(&value)) {
        // Casting a double beyond the 64-bit range is undefined, so the limits sit just inside it.
        // NaN fails both comparisons and gives nullopt too. The cast cuts toward zero: 2.9 becomes
        // 2 and -2.9 becomes -2.
        if (*d >= -9.2e18 && *d <= 9.2e18) return static_cast<std::int64_t>(*d);
        return std::nullopt;
    }
    // Text is stricter than a stored double: the string "2.5" gives no integer, the double 2.5
    // gives 2.
    return parseNumber<std::int64_t>(std::get<std::string>(value));
}

std::optional<double> asDouble(const StoredValue& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&value)) return *d;
    return parseNumber<double>(std::get<std::string>(value));
}

// Second 0 gives "19700101-000000". It has no colons or spaces, so it can be part of a file name.
std::string utcStamp(std::int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm parts{};
    gmtime_r(&t, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &parts);
    return buffer;
}

// Renames a damaged store and its journal files out of the way so that the
// fresh store never overwrites what the player had. Returns the new name.
Result<std::string> moveAside(const std::string& path) {
    std::string base = path + ".corrupt-" + utcStamp(Clock::now());
    std::string target = base;
    std::error_code ec;
    // Stores moved aside within the same second share a base name, so the second gets "-1" and the
    // third "-2".
    for (int n = 1; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
        target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) return fail(path + ": cannot move the damaged store aside: " + ec.message());
    // SQLite finds journal files by the database's name, so they must follow the renamed file and
    // not stay beside the fresh store. A missing one is no error: exists() clears ec when it finds
    // nothing.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, target + suffix, ec);
        if (ec) return fail(path + suffix + ": cannot move aside: " + ec.message());
    }
    return target;
}

}  // namespace

UserDefault& UserDefault::getInstance() {
    auto& slot = instanceSlot();
    // The constructor is private, so std::make_unique could not call it.
    if (!slot) slot.reset(new UserDefault(FileUtils::getInstance().getWritablePath() + kFileName));
    return *slot;
}

// References from an earlier getInstance() dangle after this.
void UserDefault::destroyInstance() { instanceSlot().reset(); }

UserDefault& UserDefault::resetInstance() {
    destroyInstance();
    return getInstance();
}

UserDefault::UserDefault(std::string path) : m_path(std::move(path)) { open(); }

// The last chance to save. A destructor cannot return a Status, so a failed flush is only logged.
UserDefault::~UserDefault() {
    if (!hasPendingChanges()) return;
    if (auto s = flush(); !s)
        engine::logMessage(engine::LogLevel::Warning, "warning: unsaved changes lost: %s\n", s.error().c_str());
}

void UserDefault::open() {
    auto opened = SqliteStore::open(m_path);
    // Only a damaged store is moved aside and replaced; after other failures the file stays where
    // it is.
    if (auto* error = std::get_if<SqliteStore::OpenError>(&opened);
        error && error->kind == SqliteStore::OpenFailure::Damaged) {
        auto moved = moveAside(m_path);
        if (!moved) {
            m_openError = error->message + "; " + moved.error();
            engine::logMessage(engine::LogLevel::Warning, "warning: %s; changes will not be saved\n",
                               m_openError.c_str());
            // m_store stays null here, which is what makes isPersistent() false and flush() fail.
            return;
        }
        m_movedAside = *moved;
        engine::logMessage(engine::LogLevel::Warning, "warning: %s; moved it to %s and started a fresh store\n",
                           error->message.c_str(), m_movedAside.c_str());
        opened = SqliteStore::open(m_path);
    }
    // Reached after a first failure other than damage, and also after the second attempt, so past
    // this block `opened` must hold a store.
    if (auto* error = std::get_if<SqliteStore::OpenError>(&opened)) {
        m_openError = error->message;
        engine::logMessage(engine::LogLevel::Warning, "warning: %s; changes will not be saved\n", m_openError.c_str());
        return;
    }
    m_store = std::move(std::get<std::unique_ptr<SqliteStore>>(opened));
    m_values = m_store->takeLoadedValues();
}

// The pointer leads into m_values and is valid until that key is erased.
const StoredValue* UserDefault::find(const std::string& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

bool UserDefault::hasKey(const std::string& key) const { return find(key) != nullptr; }

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    const StoredValue* value = find(key);
    if (!value) return defaultValue;
    if (const auto* text = std::get_if<std::string>(value)) {
        if (*text == "true") return true;
        if (*text == "false") return false;
    }
    // Other text and numbers count as true when their integer is not zero: "1" is true, "yes"
    // gives the default, and 0.5 is cut to 0 and so false.
    auto number = asInteger(*value);
    return number ? *number != 0 : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const StoredValue* value = find(key);
    if (!value) return defaultValue;
    auto number = asInteger(*value);
    // Checked before narrowing, so a stored 3000000000 gives the default instead of a wrapped int.
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(*number);
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const {
    const StoredValue* value = find(key);
    if (!value) return defaultValue;
    return asDouble(*value).value_or(defaultValue);
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    const StoredValue* value = find(key);
    if (!value) return defaultValue;
    if (const auto* text = std::get_if<std::string>(value)) return *text;
    if (const auto* i = std::get_if<std::int64_t>(value)) return std::to_string(*i);
    char buffer[32];
    // to_chars writes the shortest text that reads back as the same double, whatever the locale,
    // and adds no terminator, hence the string built from a range.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::get<double>(*value));
    return ec == std::errc{} ? std::string(buffer, end) : defaultValue;
}

// The copy must come before the move, or m_values would get a moved-from value. Setting a key
// twice between flushes leaves one pending entry with the last value.
void UserDefault::set(const std::string& key, StoredValue value) {
    m_values[key] = value;
    m_pending[key] = std::move(value);
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, std::int64_t{value ? 1 : 0}); }
void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, std::int64_t{value}); }
void UserDefault::setFloatForKey(const std::string& key, float value) { set(key, double{value}); }
void UserDefault::setDoubleForKey(const std::string& key, double value) { set(key, value); }
void UserDefault::setStringForKey(const std::string& key, const std::string& value) { set(key, value); }

void UserDefault::deleteValueForKey(const std::string& key) {
    m_values.erase(key);
    // An empty optional marks a deletion still to be written; erasing the pending entry instead
    // would leave the old value in the store.
    m_pending[key] = std::nullopt;
}

void UserDefault::setLockWait(int milliseconds) {
    if (m_store) m_store->setLockWait(milliseconds);
}

Status UserDefault::flush() {
    if (!m_store) return fail(m_openError.empty() ? m_path + ": store not open" : m_openError);
    // The journal brackets the write: begin() gets the changes beforehand, and committed() is
    // reached only when the write succeeded. A failed write returns with m_pending intact.
    if (m_journal && !m_pending.empty()) m_journal->begin(m_pending);
    if (auto s = m_store->write(m_pending); !s) return s;
    if (m_journal && !m_pending.empty()) m_journal->committed();
    m_pending.clear();
    return success();
}

}  // namespace engine
