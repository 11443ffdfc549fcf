#pragma once
// The one wall clock for times that must survive a restart (stamina, boosters,
// share quota, achievement stamps). Tests fix and move it; nothing else in the
// game reads the system clock for those.
#include <cstdint>

namespace engine {

class Clock {
public:
    // Unix seconds: the system time, or the fixed time while one is set.
    static std::int64_t now();

    // Freezes the clock at the given time until useSystemTime().
    static void setNow(std::int64_t unixSeconds);
    // Moves a fixed clock; a running clock is first frozen at the current time.
    static void advance(std::int64_t seconds);
    static void useSystemTime();
    static bool isFixed();
};

}  // namespace engine
