#include <cstdio>
#include <ctime>
#include <string_view>

#include "core/GlobalConstants.h"
#include "engine/Clock.h"
#include "profile/UserZindo.h"

namespace {

// The C library's fixed local-time text ("Thu Jan  1 00:00:00 1970"), built
// by hand so no locale can change it.
std::string ctimeText(std::int64_t unixSeconds) {
    static const char* const weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s %s %2d %02d:%02d:%02d %d", weekdays[local.tm_wday], months[local.tm_mon],
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, local.tm_year + 1900);
    return buffer;
}

// Same calendar day: weekday, month and day (the first 10 characters) and the
// year (4 characters from position 20).
bool sameDay(std::string_view a, std::string_view b) {
    auto part = [](std::string_view s, size_t pos, size_t n) { return pos < s.size() ? s.substr(pos, n) : ""; };
    return part(a, 0, 10) == part(b, 0, 10) && part(a, 20, 4) == part(b, 20, 4);
}

}  // namespace

int UserZindo::getShareStaminaQuota() {
    // Written only when it changes: every write also moves the time the next
    // start-up measures the offline stamina from.
    if (!sameDay(m_shareStaminaLastTime, ctimeText(engine::Clock::now())) &&
        m_shareStaminaQuota != Global::ShareStaminaQuotaDefault) {
        m_shareStaminaQuota = Global::ShareStaminaQuotaDefault;
        commit({KEY_SHARE_STAMINA_QUOTA});
    }
    return m_shareStaminaQuota;
}

void UserZindo::consumeShareStaminaQuota(const std::function<void()>& done) {
    // A new day's quota is granted before it is spent, even without a query first.
    if (getShareStaminaQuota() > 0) {
        --m_shareStaminaQuota;
        m_shareStaminaLastTime = ctimeText(engine::Clock::now());
    }
    commitAndNotify({KEY_SHARE_STAMINA_QUOTA, KEY_SHARE_STAMINA_LAST_TIME});
    if (done) done();
}
