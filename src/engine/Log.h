#pragma once
// Every message the program writes to standard error goes through here, at
// one of four levels. Errors and warnings are shown by default; PINDORA_LOG
// (or a program's --log-level) names the most detailed level shown. The text
// is written as given: no prefix is added, so a message reads as it always did.
#include <optional>
#include <string_view>

namespace engine {

enum class LogLevel { Error = 0, Warning = 1, Info = 2, Debug = 3 };

inline constexpr const char* logEnvironmentVariable = "PINDORA_LOG";
inline constexpr const char* logLevelNames = "error, warning, info or debug";

// "error", "warning", "info" or "debug"; nothing for any other text.
std::optional<LogLevel> logLevelFromName(std::string_view name);
// Until set, the level comes from PINDORA_LOG: warning when unset; an unknown
// name is reported once and also means warning.
void setLogLevel(LogLevel level);
LogLevel logLevel();
inline bool logEnabled(LogLevel level) { return level <= logLevel(); }

// printf-style; the format carries its own line break.
[[gnu::format(printf, 2, 3)]] void logMessage(LogLevel level, const char* format, ...);
// Text already formatted, written as it stands.
void logText(LogLevel level, std::string_view text);

}  // namespace engine
