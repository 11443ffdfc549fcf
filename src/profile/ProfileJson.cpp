/*
 * Converts level records, item counts, timers and number maps to JSON text and back. The encoders
 * assume valid data and cannot report an error. Each decoder parses the text, checks the type of
 * the root, then checks the values one by one and returns at the first problem with a message
 * naming the spot, so a caller gets either a complete result or none.
 */
#include "profile/ProfileJson.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <climits>

namespace ProfileJson {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;
using engine::fail;

// Turns the parser's error state into a failed Result with the message and byte offset. Empty text
// fails here, and so does anything but whitespace after the root value.
engine::Result<rapidjson::Document> parse(const std::string& text) {
    rapidjson::Document doc;
    doc.Parse(text.data(), text.size());
    if (doc.HasParseError())
        return fail(std::string(rapidjson::GetParseError_En(doc.GetParseError())) + " (at offset " +
                    std::to_string(doc.GetErrorOffset()) + ")");
    return doc;
}

// Reads member `name` of `object` as an int within [low, high].
engine::Result<int> intMember(const rapidjson::Value& object, const char* name, const std::string& where, int low,
                              int high) {
    auto it = object.FindMember(name);
    if (it == object.MemberEnd()) return fail(where + " has no \"" + name + "\"");
    // IsInt refuses 2.0 as well as numbers beyond the int range, so GetInt below is exact.
    if (!it->value.IsInt()) return fail(where + "." + name + " is not an integer");
    int value = it->value.GetInt();
    if (value < low || value > high)
        return fail(where + "." + name + " is " + std::to_string(value) + ", outside " + std::to_string(low) + ".." +
                    std::to_string(high));
    return value;
}

}  // namespace

std::string encodeLevelStates(const std::vector<LevelDataZindo>& levels) {
    // Written by hand, the bytes a JSON writer gives: every recorded outcome
    // writes all 200 levels, and a sim records thousands.
    std::string out = "{\"levels\":[";
    // Sized by an estimate of 64 bytes a record, to spare repeated reallocation; longer records
    // still fit because the string grows.
    out.reserve(out.size() + levels.size() * 64 + 2);
    auto number = [&out](int value) {
        // The longest int, -2147483648, takes 11 characters, so to_chars cannot run out of room.
        // It writes no terminator, hence the append up to written.ptr.
        char digits[12];
        const auto written = std::to_chars(digits, digits + sizeof digits, value);
        out.append(digits, written.ptr);
    };
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelDataZindo& level = levels[i];
        out += i == 0 ? "{\"unlocked\":" : ",{\"unlocked\":";
        number(level.unlocked);
        out += ",\"score\":";
        number(level.score);
        out += ",\"star\":";
        number(level.star);
        out += ",\"numOfTries\":[";
        // Writes as many counters as the record holds, but decodeLevelStates takes exactly three,
        // so a record must keep three to be readable again.
        for (std::size_t t = 0; t < level.numOfTries.size(); ++t) {
            if (t > 0) out += ',';
            number(level.numOfTries[t]);
        }
        out += "]}";
    }
    out += "]}";
    return out;
}

engine::Result<std::vector<LevelDataZindo>> decodeLevelStates(const std::string& text) {
    auto doc = parse(text);
    if (!doc) return fail(doc.error());
    if (!doc->IsObject()) return fail("not a JSON object");
    auto levels = doc->FindMember("levels");
    if (levels == doc->MemberEnd() || !levels->value.IsArray()) return fail("no \"levels\" array");
    const auto& array = levels->value;

    std::vector<LevelDataZindo> out;
    out.reserve(array.Size());
    for (rapidjson::SizeType i = 0; i < array.Size(); ++i) {
        // The index counts from 0, so a message about levels[4] means the fifth record.
        std::string where = "levels[" + std::to_string(i) + "]";
        const auto& record = array[i];
        if (!record.IsObject()) return fail(where + " is not an object");
        LevelDataZindo level;
        auto unlocked = intMember(record, "unlocked", where, 0, 1);
        if (!unlocked) return fail(unlocked.error());
        auto star = intMember(record, "star", where, 0, 3);
        if (!star) return fail(star.error());
        auto score = intMember(record, "score", where, 0, INT_MAX);
        if (!score) return fail(score.error());
        auto tries = record.FindMember("numOfTries");
        if (tries == record.MemberEnd() || !tries->value.IsArray() || tries->value.Size() != 3)
            return fail(where + ".numOfTries is not an array of three counters");
        // Counters have no range check because negative values are legitimate: they count failed
        // tries. The fixed index is covered by the size check above and by the three counters a
        // new record starts with.
        for (rapidjson::SizeType n = 0; n < 3; ++n) {
            if (!tries->value[n].IsInt()) return fail(where + ".numOfTries[" + std::to_string(n) + "] is not an integer");
            level.numOfTries[n] = tries->value[n].GetInt();
        }
        level.unlocked = *unlocked;
        level.star = *star;
        level.score = *score;
        out.push_back(std::move(level));
    }
    return out;
}

// Items come out in the order of the PropType keys, so equal maps give equal texts.
std::string encodeItems(const std::map<PropType, int>& items) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    for (const auto& [type, count] : items) {
        std::string code = Global::propToStr(type);
        w.Key(code.c_str(), static_cast<rapidjson::SizeType>(code.size()));
        w.Int(count);
    }
    w.EndObject();
    return {buffer.GetString(), buffer.GetSize()};
}

engine::Result<std::map<PropType, int>> decodeItems(const std::string& text) {
    auto doc = parse(text);
    if (!doc) return fail(doc.error());
    if (!doc->IsObject()) return fail("not a JSON object");
    std::map<PropType, int> items;
    for (const auto& member : doc->GetObject()) {
        std::string code(member.name.GetString(), member.name.GetStringLength());
        if (!member.value.IsInt()) return fail("\"" + code + "\" is not an integer count");
        int count = member.value.GetInt();
        // Skipping before the lookup keeps empty entries out of the map, and leaves count at 1 or
        // more, so INT_MAX - count below cannot overflow itself.
        if (count < 1) continue;
        // A new entry starts at 0, and codes that map to the same item share it: counts of 2 and 3
        // end as 5.
        int& held = items[Global::strToProp(code)];
        // Tested before adding, since signed overflow is undefined: with 2147483640 held, a count
        // of 7 still fits and 8 is refused.
        if (held > INT_MAX - count) return fail("\"" + code + "\" makes the count overflow");
        held += count;
    }
    return items;
}

std::string encodeTimers(const std::vector<int>& timers) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartArray();
    for (int t : timers) w.Int(t);
    w.EndArray();
    return {buffer.GetString(), buffer.GetSize()};
}

engine::Result<std::vector<int>> decodeTimers(const std::string& text, std::size_t maxTimers) {
    auto doc = parse(text);
    if (!doc) return fail(doc.error());
    if (!doc->IsArray()) return fail("not a JSON array");
    // Exactly maxTimers entries are still accepted. The values themselves are not limited, so zero
    // or negative seconds pass through to the caller.
    if (doc->Size() > maxTimers)
        return fail(std::to_string(doc->Size()) + " timers, more than " + std::to_string(maxTimers));
    std::vector<int> timers;
    for (rapidjson::SizeType i = 0; i < doc->Size(); ++i) {
        if (!(*doc)[i].IsInt()) return fail("[" + std::to_string(i) + "] is not an integer");
        timers.push_back((*doc)[i].GetInt());
    }
    return timers;
}

// JSON member names must be strings, so the keys are written as decimal text. They follow numeric
// order, 6 before 10.
std::string encodeNumberMap(const std::map<int, int>& values) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    for (const auto& [k, v] : values) {
        std::string name = std::to_string(k);
        w.Key(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
        w.Int(v);
    }
    w.EndObject();
    return {buffer.GetString(), buffer.GetSize()};
}

engine::Result<std::map<int, int>> decodeNumberMap(const std::string& text) {
    auto doc = parse(text);
    if (!doc) return fail(doc.error());
    if (!doc->IsObject()) return fail("not a JSON object");
    std::map<int, int> values;
    for (const auto& member : doc->GetObject()) {
        std::string name(member.name.GetString(), member.name.GetStringLength());
        int number = 0;
        auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
        // The end check refuses trailing characters such as "6a", and ec covers names without
        // digits or beyond the int range. A minus sign is accepted, a plus sign is not.
        if (ec != std::errc{} || end != name.data() + name.size() || name.empty())
            return fail("member \"" + name + "\" is not a decimal number");
        if (!member.value.IsInt()) return fail("\"" + name + "\" is not an integer");
        // If two members give the same number, the later one wins.
        values[number] = member.value.GetInt();
    }
    return values;
}

}  // namespace ProfileJson
