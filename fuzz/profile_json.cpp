// The profile's JSON values come back from the store, possibly damaged: each
// reader must give a value or a message, and whatever it accepts must be
// written back and read again as the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "profile/ProfileJson.h"

namespace {

// Small enough that the fuzzer reaches the limit often.
constexpr std::size_t kMaxTimers = 3;

template <class T, class Decode, class Encode>
void roundTrip(const std::string& text, Decode decode, Encode encode) {
    engine::Result<T> first = decode(text);
    if (!first) {
        if (first.error().empty()) std::abort();
        return;
    }
    engine::Result<T> again = decode(encode(*first));
    if (!again || *again != *first) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    roundTrip<std::vector<LevelDataZindo>>(text, ProfileJson::decodeLevelStates, ProfileJson::encodeLevelStates);
    roundTrip<std::map<PropType, int>>(text, ProfileJson::decodeItems, ProfileJson::encodeItems);
    roundTrip<std::vector<int>>(
        text, [](const std::string& t) { return ProfileJson::decodeTimers(t, kMaxTimers); }, ProfileJson::encodeTimers);
    roundTrip<std::map<int, int>>(text, ProfileJson::decodeNumberMap, ProfileJson::encodeNumberMap);
    return 0;
}
