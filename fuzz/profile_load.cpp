// A stored profile may be damaged in any key. Start-up must read what it can,
// fall back for the rest and write a clean profile back: a second start from
// what the first one wrote finds nothing damaged and the same state.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/GlobalConstants.h"
#include "engine/Clock.h"
#include "profile/MemoryUserZindoStorage.h"
#include "profile/ProfileJson.h"
#include "profile/UserZindo.h"

namespace {

// The input's lines, in this order; an empty line leaves the key out.
const std::string kKeys[] = {
    UserZindo::KEY_LEVEL_STATES,      UserZindo::KEY_ITEMS,           UserZindo::KEY_BOOSTER_TIMERS,
    UserZindo::KEY_ACHIEVEMENT_STATS, UserZindo::KEY_ACHIEVEMENT_TIMESTAMPS, UserZindo::KEY_SHARE_STAMINA_LAST_TIME,
    UserZindo::KEY_DIAMOND,           UserZindo::KEY_STAMINA,         UserZindo::KEY_TIMESTAMP,
    UserZindo::KEY_LANGUAGE,          UserZindo::KEY_ACHIEVEMENT_SHOWCASE_INDEX,
};

constexpr std::int64_t kNow = 1704196800;

UserZindo* startFrom(const std::shared_ptr<MemoryUserZindoStorage>& storage) {
    UserZindo::resetInstance();
    UserZindo* profile = UserZindo::inst();
    profile->setStorage(storage);
    profile->loadLocalUser();
    return profile;
}

// How many stored charges outlive the time since the stored timestamp, when
// both values read cleanly; start-up must keep exactly these.
std::optional<std::size_t> chargesAliveAfterClosing(MemoryUserZindoStorage& storage) {
    const std::string timersText = storage.getStr(UserZindo::KEY_BOOSTER_TIMERS, "");
    if (timersText.empty()) return 0;
    auto stored = ProfileJson::decodeTimers(timersText, Global::MaxBoosterCharges);
    if (!stored) return std::nullopt;
    std::int64_t saved = kNow;
    if (storage.hasKey(UserZindo::KEY_TIMESTAMP)) {
        const std::string text = storage.getStr(UserZindo::KEY_TIMESTAMP, "");
        int value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
        saved = value;
    }
    const std::int64_t closed = saved == 0 ? 0 : kNow - saved;
    return static_cast<std::size_t>(
        std::count_if(stored->begin(), stored->end(), [&](int t) { return std::int64_t{t} - closed >= 0; }));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto storage = std::make_shared<MemoryUserZindoStorage>();
    for (const std::string& key : kKeys) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        if (end > 0) storage->values[key] = std::string(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    engine::Clock::setNow(kNow);
    const std::optional<std::size_t> liveCharges = chargesAliveAfterClosing(*storage);

    UserZindo* first = startFrom(storage);
    if (first->getLevelStates().size() != static_cast<std::size_t>(UserZindo::MaxLevels)) std::abort();
    if (first->getStamina() < 0 || first->getStamina() > Global::MaxStamina) std::abort();
    if (first->getNumOfBoosterCharges() > Global::MaxBoosterCharges) std::abort();
    const auto levels = first->getLevelStates();
    const auto items = first->getItems();
    const auto timers = first->getBoosterTimers();
    // Every charge still alive is kept, oldest (least time left) first.
    if (!std::is_sorted(timers.begin(), timers.end()) || (!timers.empty() && timers.front() < 0)) std::abort();
    if (liveCharges && timers.size() != *liveCharges) std::abort();
    const int diamonds = first->getDiamond();

    UserZindo* second = startFrom(storage);
    if (!second->getDamagedKeys().empty()) std::abort();
    if (second->getLevelStates() != levels || second->getItems() != items || second->getBoosterTimers() != timers ||
        second->getDiamond() != diamonds)
        std::abort();
    UserZindo::resetInstance();
    return 0;
}
