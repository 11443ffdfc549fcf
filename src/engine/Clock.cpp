/*
 * Answers with the system time unless a fixed time is set in one process-wide optional.
 */
#include "engine/Clock.h"

#include <ctime>
#include <optional>

namespace engine {

namespace {

std::optional<std::int64_t>& fixedTime() {
    static std::optional<std::int64_t> fixed;
    return fixed;
}

}  // namespace

std::int64_t Clock::now() {
    if (const auto& fixed = fixedTime()) return *fixed;
    return static_cast<std::int64_t>(std::time(nullptr));
}

void Clock::setNow(std::int64_t unixSeconds) { fixedTime() = unixSeconds; }

// Reads now() first, so a clock fixed at 100 and advanced by 50 stands at 150.
void Clock::advance(std::int64_t seconds) { fixedTime() = now() + seconds; }

void Clock::useSystemTime() { fixedTime().reset(); }

bool Clock::isFixed() { return fixedTime().has_value(); }

}  // namespace engine
