/*
 * Reads a comma-separated list of code=n entries and credits the items to the profile. Every entry
 * is parsed before the first is credited, so a bad one fails the call with nothing added.
 */
#include "app/sim/SimItems.h"

#include <charconv>
#include <vector>

#include "core/Enums.h"
#include "profile/UserZindo.h"

namespace {

// Empty parts are kept: "a," gives "a" and "", and an empty text gives one empty part, which
// creditItems refuses for want of '='.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

// The number must fill the text, so "12x" fails; with a high of 9999, 10000 fails too but stays in
// value.
bool parseInt(const std::string& text, int low, int high, int& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

}  // namespace

engine::Status creditItems(const std::string& text) {
    std::vector<std::pair<PropType, int>> credits;
    for (const std::string& entry : split(text, ',')) {
        const auto equals = entry.find('=');
        const std::string code = entry.substr(0, equals);
        int count = 0;
        const PropType type = Global::strToProp(code);
        // Turning the type back into its code refuses text that strToProp maps to a type with
        // another code.
        const bool known = Global::propToStr(type) == code && type != PropType::Diamond;
        if (equals == std::string::npos || !known || !parseInt(entry.substr(equals + 1), 0, 9999, count))
            return engine::fail("pindora-sim: --items \"" + entry +
                                "\": expected code=n with an item's code "
                                "(refresh, bombone, bombcol, colorbrush, bombcolor, potion1..potion3) and n 0 to 9999");
        credits.emplace_back(type, count);
    }
    for (const auto& [type, count] : credits) UserZindo::inst()->addItem(type, count, true);
    return engine::success();
}
