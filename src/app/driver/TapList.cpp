#include "app/driver/TapList.h"

#include <charconv>

#include "core/GlobalPropTables.h"

namespace {

constexpr std::string_view pressPrefix = "press:";

bool boardIndex(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end && value >= 0 && value <= 8;
}

bool parseCell(std::string_view text, TapEntry& entry) {
    const std::size_t comma = text.find(',');
    return comma != std::string_view::npos && boardIndex(text.substr(0, comma), entry.row) &&
           boardIndex(text.substr(comma + 1), entry.col);
}

engine::Error badEntry(const std::string& entry, const std::string& why) {
    return engine::fail("--taps: '" + entry + "' " + why);
}

engine::Result<TapEntry> parseTapEntry(const std::string& text) {
    TapEntry entry;
    entry.text = text;
    if (text.starts_with(pressPrefix)) {
        entry.kind = TapEntry::Kind::Press;
        entry.node = text.substr(pressPrefix.size());
        if (entry.node.empty()) return badEntry(text, "needs a node name after press:");
        return entry;
    }
    std::string_view cell = text;
    if (const std::size_t at = text.find('@'); at != std::string::npos) {
        entry.kind = TapEntry::Kind::Prop;
        const std::string code = text.substr(0, at);
        entry.prop = Global::strToProp(code);
        // Only the five props of the bottom panel have a button to press.
        if (Global::propToStr(entry.prop) != code || !Global::PropNamePrefix.contains(entry.prop))
            return badEntry(text, "names no prop (refresh, bombone, bombcol, colorbrush, bombcolor)");
        cell.remove_prefix(at + 1);
    }
    if (!parseCell(cell, entry))
        return badEntry(text, "is not row,col with both from 0 to 8, PROP@row,col nor press:NAME");
    return entry;
}

}  // namespace

engine::Result<std::vector<TapEntry>> parseTapList(const std::string& text) {
    if (text.empty()) return engine::fail("--taps lists no tap");
    std::vector<TapEntry> entries;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        auto entry = parseTapEntry(text.substr(start, end - start));
        if (!entry) return engine::fail(entry.error());
        entries.push_back(std::move(*entry));
        start = end + 1;
    }
    return entries;
}
