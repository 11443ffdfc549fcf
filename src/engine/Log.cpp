/*
 * Filters messages by one process-wide level and writes those that pass to standard error. The
 * level starts unset and is taken from the environment when first asked for, unless setLogLevel
 * has stored one before.
 */
#include "engine/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace engine {

namespace {

// Lies outside LogLevel's 0 to 3, so it cannot be mistaken for Error, which is 0.
constexpr int unset = -1;
// Texture loads finish on worker threads, and may log from there.
std::atomic<int> chosenLevel{unset};

LogLevel levelFromEnvironment() {
    const char* text = std::getenv(logEnvironmentVariable);
    if (!text || !*text) return LogLevel::Warning;
    if (auto level = logLevelFromName(text)) return *level;
    std::fprintf(stderr, "%s: unknown log level '%s' (%s); showing warnings and errors\n", logEnvironmentVariable, text,
                 logLevelNames);
    return LogLevel::Warning;
}

}  // namespace

std::optional<LogLevel> logLevelFromName(std::string_view name) {
    if (name == "error") return LogLevel::Error;
    if (name == "warning") return LogLevel::Warning;
    if (name == "info") return LogLevel::Info;
    if (name == "debug") return LogLevel::Debug;
    return std::nullopt;
}

void setLogLevel(LogLevel level) { chosenLevel = static_cast<int>(level); }

LogLevel logLevel() {
    if (chosenLevel.load(std::memory_order_relaxed) == unset) {
        // Limits the environment lookup, and its complaint about an unknown name, to one run
        // across threads.
        static std::once_flag fromEnvironment;
        std::call_once(fromEnvironment, [] {
            int expected = unset;
            // Stores only while the level is still unset, so a setLogLevel on another thread in
            // the meantime wins.
            chosenLevel.compare_exchange_strong(expected, static_cast<int>(levelFromEnvironment()));
        });
    }
    return static_cast<LogLevel>(chosenLevel.load(std::memory_order_relaxed));
}

void logMessage(LogLevel level, const char* format, ...) {
    if (!logEnabled(level)) return;
    std::va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}

void logText(LogLevel level, std::string_view text) {
    // Written by length, since a string_view need not end in a zero.
    if (logEnabled(level)) std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace engine
