/*
 * Reads the text form of taps into TapEntry values and writes touches back into that form.
 * parseTapList cuts the text at semicolons and hands each piece to parseTapEntry, which picks the
 * kind by prefix, then by an '@', and otherwise expects a board cell. The first bad piece ends the
 * parse with an error that quotes it. touchEntry goes the other way and uses the same phase
 * prefixes, so a recorded touch can be read again.
 */
#include "app/driver/TapList.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "core/GlobalPropTables.h"

namespace {

constexpr std::string_view pressPrefix = "press:";
constexpr std::string_view keyPrefix = "key:";

using KeyCode = engine::EventKeyboard::KeyCode;
// Names are in lower case because parseTapEntry lowers the input before comparing. A key added
// here also belongs in keyNames, which error messages print.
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

using Phase = engine::EventTouch::EventCode;
struct PhaseName {
    Phase phase;
    std::string_view prefix;
};
// Used in both directions: parseTapEntry looks up the phase by prefix, touchEntry the prefix by
// phase.
constexpr PhaseName phaseNames[] = {
    {Phase::BEGAN, "down:"}, {Phase::MOVED, "move:"}, {Phase::ENDED, "up:"}, {Phase::CANCELLED, "cancel:"}};

// Reads floats for coordinates and an int for the finger. The whole text must be used up, so an
// empty part or trailing characters fail.
template <class Number>
bool wholeNumber(std::string_view text, Number& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// "X,Y" or "X,Y,FINGER": finite design coordinates and a finger from 0 to 9.
bool parsePoint(std::string_view text, TapEntry& entry) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        // With no comma left, the count is npos and substr takes the rest. "120.5,64,1" gives
        // three parts; "120.5," gives two, and the empty second one is refused as a number.
        parts.push_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (parts.size() < 2 || parts.size() > 3) return false;
    if (!wholeNumber(parts[0], entry.point.x) || !wholeNumber(parts[1], entry.point.y)) return false;
    if (!std::isfinite(entry.point.x) || !std::isfinite(entry.point.y)) return false;
    // Without a third part the finger keeps its default of 0.
    return parts.size() == 2 || (wholeNumber(parts[2], entry.finger) && entry.finger >= 0 && entry.finger <= 9);
}

bool boardIndex(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end && value >= 0 && value <= 8;
}

bool parseCell(std::string_view text, TapEntry& entry) {
    // Splits at the first comma only. In "3,4,5" the column text is "4,5", which boardIndex
    // refuses because the number ends before the text does.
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
    // The prefixes are tested before the '@', so a node name after press: may contain one.
    if (text.starts_with(keyPrefix)) {
        entry.kind = TapEntry::Kind::Key;
        // Key names are read in any case: key:Right is key:right.
        std::string name = text.substr(keyPrefix.size());
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const auto& [known, code] : keyTable)
            if (name == known) entry.key = code;
        // KEY_NONE is the entry's default and stands for no match, so it can't be given a name in
        // the table.
        if (entry.key == KeyCode::KEY_NONE) return badEntry(text, std::string("names no key (") + keyNames + ")");
        return entry;
    }
    if (text.starts_with(pressPrefix)) {
        entry.kind = TapEntry::Kind::Press;
        entry.node = text.substr(pressPrefix.size());
        if (entry.node.empty()) return badEntry(text, "needs a node name after press:");
        return entry;
    }
    for (const PhaseName& name : phaseNames) {
        if (!text.starts_with(name.prefix)) continue;
        entry.kind = TapEntry::Kind::Touch;
        entry.phase = name.phase;
        if (!parsePoint(std::string_view(text).substr(name.prefix.size()), entry))
            return badEntry(text, "is not " + std::string(name.prefix) +
                                      "X,Y with X and Y design units (a finger from 0 to 9 may follow: ,F)");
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
        // Leaves the part after the '@': "bombone@3,4" becomes "3,4" and is read like a plain
        // cell.
        cell.remove_prefix(at + 1);
    }
    // Without an '@' the kind is still the default, Cell. An empty entry also ends up here and
    // fails for want of a comma.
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
    // The test is <= so that a trailing semicolon counts as an empty entry. "1,2;" has 4
    // characters: the first entry ends at 3, start becomes 4, and the empty piece there is
    // refused. For "1,2" start becomes 4 with a size of 3, and the loop ends.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        auto entry = parseTapEntry(text.substr(start, end - start));
        if (!entry) return engine::fail(entry.error());
        entries.push_back(std::move(*entry));
        start = end + 1;
    }
    return entries;
}

// Builds the text along with the fields: BEGAN at 120.5, 64 with finger 1 gives "down:120.5,64,1".
// For the text to be read again, the point must be finite and the finger from 0 to 9, as
// parsePoint requires.
TapEntry touchEntry(engine::EventTouch::EventCode phase, int finger, engine::Vec2 point) {
    TapEntry entry;
    entry.kind = TapEntry::Kind::Touch;
    entry.phase = phase;
    entry.point = point;
    entry.finger = finger;
    // Shortest forms that read back to the very same floats.
    char buffer[64];
    // Writes at the given place and returns the end of what it wrote, where the next part goes.
    // Two floats in shortest form and a comma fit well within 64 characters.
    auto put = [&](char* at, float value) { return std::to_chars(at, buffer + sizeof buffer, value).ptr; };
    for (const PhaseName& name : phaseNames)
        if (name.phase == phase) entry.text = name.prefix;
    char* at = put(buffer, point.x);
    *at++ = ',';
    at = put(at, point.y);
    entry.text.append(buffer, at);
    // Finger 0 is left out, as the parser assumes it when there is no third number.
    if (finger != 0) entry.text += "," + std::to_string(finger);
    return entry;
}
