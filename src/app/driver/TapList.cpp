#include "app/driver/TapList.h"

#include <cctype>
#include <charconv>

#include "core/GlobalPropTables.h"

namespace {

constexpr std::string_view pressPrefix = "press:";
constexpr std::string_view keyPrefix = "key:";

using KeyCode = engine::EventKeyboard::KeyCode;
constexpr std::pair<std::string_view, KeyCode> keyTable[] = {
    {"up", KeyCode::KEY_UP_ARROW},     {"down", KeyCode::KEY_DOWN_ARROW},   {"left", KeyCode::KEY_LEFT_ARROW},
    {"right", KeyCode::KEY_RIGHT_ARROW}, {"enter", KeyCode::KEY_ENTER},     {"space", KeyCode::KEY_SPACE},
    {"escape", KeyCode::KEY_ESCAPE},   {"back", KeyCode::KEY_BACK},         {"tab", KeyCode::KEY_TAB},
    {"shift+tab", KeyCode::KEY_BACK_TAB}, {"pageup", KeyCode::KEY_PG_UP},   {"pagedown", KeyCode::KEY_PG_DOWN},
    {"1", KeyCode::KEY_1},             {"2", KeyCode::KEY_2},               {"3", KeyCode::KEY_3},
    {"4", KeyCode::KEY_4},             {"5", KeyCode::KEY_5},               {"p", KeyCode::KEY_P},
    {"pause", KeyCode::KEY_PAUSE},     {"lshoulder", KeyCode::KEY_LEFT_SHOULDER},
    {"rshoulder", KeyCode::KEY_RIGHT_SHOULDER},
};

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
    if (text.starts_with(keyPrefix)) {
        entry.kind = TapEntry::Kind::Key;
        // Key names are read in any case: key:Right is key:right.
        std::string name = text.substr(keyPrefix.size());
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const auto& [known, code] : keyTable)
            if (name == known) entry.key = code;
        if (entry.key == KeyCode::KEY_NONE) return badEntry(text, std::string("names no key (") + keyNames + ")");
        return entry;
    }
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
        return badEntry(text, "is not row,col with both from 0 to 8, PROP@row,col, press:NAME nor key:NAME");
    return entry;
}

}  // namespace

const char* const keyNames =
    "up, down, left, right, enter, space, escape, back, tab, shift+tab, pageup, pagedown, 1 to 5, p, pause, "
    "lshoulder, rshoulder";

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
