/*
 * Checks which names stand for a log level and which messages each level lets through to standard
 * error. The chosen level is shared state, so the second test puts back the one it found.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Log, LevelNames) {
    const struct {
        const char* name;
        std::optional<engine::LogLevel> level;
    } cases[] = {
        {"error", engine::LogLevel::Error},
        {"warning", engine::LogLevel::Warning},
        {"info", engine::LogLevel::Info},
        {"debug", engine::LogLevel::Debug},
        {"Debug", std::nullopt},
        {"warn", std::nullopt},
        {"", std::nullopt},
        {"debug ", std::nullopt},
    };
    // Names must match exactly: a capital letter, a shortened form or a trailing space gives no
    // level, not a nearby one.
    for (const auto& c : cases) EXPECT_EQ(engine::logLevelFromName(c.name), c.level) << "'" << c.name << "'";
}

// Each level shows its own messages and the more serious ones, as written.
TEST(Log, ALevelShowsItselfAndWhatIsMoreSerious) {
    const engine::LogLevel before = engine::logLevel();
    const struct {
        engine::LogLevel chosen;
        const char* shown;
    } cases[] = {
        {engine::LogLevel::Error, "E1\n"},
        {engine::LogLevel::Warning, "E1\nW2\n"},
        {engine::LogLevel::Info, "E1\nW2\nI3\n"},
        {engine::LogLevel::Debug, "E1\nW2\nI3\nD4\nraw"},
    };
    for (const auto& c : cases) {
        engine::setLogLevel(c.chosen);
        ::testing::internal::CaptureStderr();
        engine::logMessage(engine::LogLevel::Error, "E%d\n", 1);
        engine::logMessage(engine::LogLevel::Warning, "W%s\n", "2");
        engine::logMessage(engine::LogLevel::Info, "I%d\n", 3);
        engine::logMessage(engine::LogLevel::Debug, "D%d\n", 4);
        // logText takes no format arguments and adds no line break, so the expected output ends in
        // "raw" without "\n".
        engine::logText(engine::LogLevel::Debug, "raw");
        // Reading the captured text also ends the capture, which lets the next round start a new
        // one.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.shown);
    }
    engine::setLogLevel(before);
}

}  // namespace
