/*
 * Turns a level's JSON text into the fields of a LevelManager. The whole text is parsed first;
 * then one reader per member runs in a fixed order, and the first failure ends the chain with its
 * message. "Type" is required, while any other member left out keeps the value the level already
 * had. Unknown member names bring warnings, not errors. Everything is written to a copy that
 * replaces the target only on success, so a failed read leaves the target as it was.
 */
#include "level/LevelFileReader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>

#include "level/LevelCodes.h"
#include "level/LevelManager.h"

namespace {

using rapidjson::Value;

// Capacities of the level description.
constexpr rapidjson::SizeType maxSpawners = BoardWidth;
// The readers use an entry's position as an index with no further check, so these limits must not
// exceed the level's own tables.
constexpr rapidjson::SizeType maxCells = BoardCellCount;
constexpr rapidjson::SizeType maxStarCriteria = 3;
constexpr rapidjson::SizeType maxRates = ColorIndex::PlainCount;

constexpr std::string_view knownMembers[] = {"Type", "Spawner", "Matrix", "stars", "rate",
                                             "Goal", "condition", "Constraint", "reward"};

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

const char* jsonTypeName(const Value& value) {
    switch (value.GetType()) {
        case rapidjson::kNullType: return "null";
        case rapidjson::kFalseType:
        case rapidjson::kTrueType: return "a boolean";
        case rapidjson::kObjectType: return "an object";
        case rapidjson::kArrayType: return "an array";
        case rapidjson::kStringType: return "a string";
        // RapidJSON stores 3.0 as a double, so it is reported as a non-integer although its value
        // is whole.
        case rapidjson::kNumberType: return value.IsDouble() ? "a non-integer number" : "an integer";
    }
    return "unknown";
}

int lineOfOffset(const std::string& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

}  // namespace

class LevelFileReader::Reader {
public:
    Reader(const std::string& fileName, LevelManager& level) : m_fileName(fileName), m_level(level) {}

    engine::Status read(const std::string& text) {
        rapidjson::Document doc;
        // The iterative parser keeps deep nesting off the call stack, and the encoding check turns
        // malformed UTF-8 into a parse error. The length is passed, so a zero byte does not cut
        // the text short.
        doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(text.data(), text.size());
        if (doc.HasParseError()) {
            return engine::fail(m_fileName + ":" + std::to_string(lineOfOffset(text, doc.GetErrorOffset())) +
                                ": invalid JSON at offset " + std::to_string(doc.GetErrorOffset()) + ": " +
                                rapidjson::GetParseError_En(doc.GetParseError()));
        }
        // Must precede every member lookup, because RapidJSON allows those on objects only.
        if (!doc.IsObject()) return fault("the file holds " + std::string(jsonTypeName(doc)) + ", not an object");
        for (auto& member : doc.GetObject()) {
            // Built with the length, so a name containing a zero byte is compared whole.
            std::string_view name(member.name.GetString(), member.name.GetStringLength());
            if (std::find(std::begin(knownMembers), std::end(knownMembers), name) == std::end(knownMembers))
                warn("unknown member " + quoted(name) + " ignored");
        }
        // The && chain stops at the first failure. The readers rely on this: each one takes an
        // empty m_error to mean that nothing has gone wrong so far.
        bool ok = readType(doc) && readSpawner(doc) && readMatrix(doc) && readStars(doc) && readRates(doc) &&
                  readGoals(doc) && readConditions(doc) && readConstraints(doc) && readRewards(doc);
        if (!ok) return engine::fail(m_error);
        return engine::success();
    }

    const std::vector<std::string>& warnings() const { return m_warnings; }

private:
    engine::Status fault(const std::string& what) const { return engine::fail(m_fileName + ": " + what); }
    bool setError(const std::string& what) {
        m_error = m_fileName + ": " + what;
        return false;
    }
    void warn(const std::string& what) { m_warnings.push_back(m_fileName + ": " + what); }

    // The member `name` when present; a member of the wrong JSON type is an error.
    const Value* member(const Value& object, const char* name, rapidjson::Type expected, const char* expectedName) {
        auto it = object.FindMember(name);
        // Null has two meanings, absent or faulty. Callers tell them apart by m_error, which is
        // still empty when the member is merely absent, hence their "return m_error.empty()".
        if (it == object.MemberEnd()) return nullptr;
        // Any expected type other than array or object is tested as a string, so a caller wanting
        // another type needs a new branch here.
        bool matches = expected == rapidjson::kArrayType    ? it->value.IsArray()
                       : expected == rapidjson::kObjectType ? it->value.IsObject()
                                                            : it->value.IsString();
        if (!matches) {
            setError(quoted(name) + " is " + jsonTypeName(it->value) + ", not " + expectedName);
            return nullptr;
        }
        return &it->value;
    }
    const Value* array(const Value& object, const char* name, rapidjson::SizeType maxSize) {
        const Value* value = member(object, name, rapidjson::kArrayType, "an array");
        // Only too many entries are refused. A shorter list is accepted, and the reader decides
        // what happens to the remaining slots.
        if (value && value->Size() > maxSize) {
            setError(quoted(name) + " has " + std::to_string(value->Size()) + " entries, at most " +
                     std::to_string(maxSize) + " are allowed");
            return nullptr;
        }
        return value;
    }
    const Value* object(const Value& parent, const char* name) {
        return member(parent, name, rapidjson::kObjectType, "an object");
    }

    std::optional<int> integer(const Value& value, const std::string& where) {
        // 3000000000 fits 64 bits but not 32 and gets the range message; 2.5 or a string gets the
        // message naming its type.
        if (value.IsInt()) return value.GetInt();
        if (value.IsInt64() || value.IsUint64())
            setError(where + " is outside the 32-bit integer range");
        else
            setError(where + " is " + jsonTypeName(value) + ", not an integer");
        return std::nullopt;
    }

    bool readType(const Value& doc) {
        auto it = doc.FindMember("Type");
        if (it == doc.MemberEnd()) return setError("missing \"Type\"");
        if (!it->value.IsString())
            return setError(std::string("\"Type\" is ") + jsonTypeName(it->value) + ", not a string");
        std::string_view code(it->value.GetString(), it->value.GetStringLength());
        // Any code besides "n" and "p" counts as Theme, without a warning.
        m_level.m_levelType = code == "n" ? LevelType::Normal : code == "p" ? LevelType::Puzzle : LevelType::Theme;
        return true;
    }

    bool readSpawner(const Value& doc) {
        const Value* spawners = array(doc, "Spawner", maxSpawners);
        if (!spawners) return m_error.empty();
        // Only a JSON true sets a spawner; 1 or "true" gives false and no error. Columns past the
        // end of the list keep their value.
        for (rapidjson::SizeType i = 0; i < spawners->Size(); ++i) m_level.m_hasSpawner[i] = (*spawners)[i].IsTrue();
        return true;
    }

    bool readMatrix(const Value& doc) {
        const Value* cells = array(doc, "Matrix", maxCells);
        if (!cells) return m_error.empty();
        for (rapidjson::SizeType i = 0; i < cells->Size(); ++i) {
            const Value& entry = (*cells)[i];
            // Rows and columns count from 0: on the 9-column board entry 20 is row 2, column 2.
            std::string where = "\"Matrix\"[" + std::to_string(i) + "] (row " + std::to_string(i / BoardWidth) +
                                ", column " + std::to_string(i % BoardWidth) + ")";
            if (!entry.IsString()) return setError(where + " is " + jsonTypeName(entry) + ", not a string");
            auto cell = LevelCodes::parseMatrixCell(std::string(entry.GetString(), entry.GetStringLength()));
            if (!cell) return setError(where + ": " + cell.error());
            int index = static_cast<int>(i);
            m_level.m_matrix[index] = cell->type;
            m_level.m_matrixParams[index] = std::move(cell->params);
            if (cell->glued) m_level.m_hasGlue[index] = 1;
            if (cell->clouded) m_level.m_hasCloud[index] = 1;
        }
        return true;
    }

    bool readStars(const Value& doc) {
        const Value* stars = array(doc, "stars", maxStarCriteria);
        if (!stars) return m_error.empty();
        for (rapidjson::SizeType i = 0; i < stars->Size(); ++i) {
            auto value = integer((*stars)[i], "\"stars\"[" + std::to_string(i) + "]");
            if (!value) return false;
            m_level.m_starCriteria[i] = *value;
        }
        return true;
    }

    bool readRates(const Value& doc) {
        const Value* rates = array(doc, "rate", maxRates);
        if (!rates) return m_error.empty();
        // Turns single weights into the running totals that StarSprite::randomColorIndex expects:
        // 10, 20, 0 becomes 10, 30, 30, and the remaining colours repeat 30. The sum is kept in a
        // wider type so that it can pass the int limit and be caught below.
        long long total = 0;
        for (rapidjson::SizeType i = 0; i < rates->Size(); ++i) {
            std::string where = "\"rate\"[" + std::to_string(i) + "]";
            auto value = integer((*rates)[i], where);
            if (!value) return false;
            // The colour generator draws below the running total; a negative weight or an
            // overflowing total would leave it no valid range.
            if (*value < 0) return setError(where + " is " + std::to_string(*value) + ", a weight cannot be negative");
            total += *value;
            if (total > std::numeric_limits<int>::max())
                return setError("\"rate\" weights add up to more than " + std::to_string(std::numeric_limits<int>::max()));
            m_level.m_dropRates[i] = static_cast<int>(total);
            // Needs the weight itself, since a colour of weight 0 has the same running total as
            // the one before it.
            m_level.m_isColorGeneratable[i] = *value != 0;
        }
        // Colours the list leaves out never drop; the last running total is the
        // generator's whole range, so it must hold the listed weights too.
        for (std::size_t i = rates->Size(); i < m_level.m_dropRates.size(); ++i) {
            m_level.m_dropRates[i] = static_cast<int>(total);
            m_level.m_isColorGeneratable[i] = false;
        }
        return true;
    }

    bool readGoals(const Value& doc) {
        const Value* goals = object(doc, "Goal");
        if (!goals) return m_error.empty();
        // A "Goal" in the file replaces the earlier goals as a whole, with no merging.
        m_level.m_goals.clear();
        for (auto& entry : goals->GetObject()) {
            std::string name(entry.name.GetString(), entry.name.GetStringLength());
            auto value = integer(entry.value, "\"Goal\" member " + quoted(name));
            if (!value) return false;
            // The name "none" is a valid spelling of GoalType::None, so only other names that map
            // to it are warned about. They share one map entry, where the last value stays.
            GoalType goal = Global::strToGoal(name);
            if (goal == GoalType::None && name != "none")
                warn("unknown goal " + quoted(name) + " in \"Goal\" counts as \"none\"");
            m_level.m_goals[goal] = *value;
        }
        return true;
    }

    bool readConditions(const Value& doc) {
        const Value* conditions = object(doc, "condition");
        if (!conditions) return m_error.empty();
        m_level.m_conditions.clear();
        if (!readCodedMembers(*conditions, "condition", LevelCodes::conditionFromCode, m_level.m_conditions))
            return false;
        // The limit counts down to 0 and ends the level there; one that starts at
        // or below 0 is never reached, so the level could never end.
        for (auto& entry : conditions->GetObject()) {
            std::string name(entry.name.GetString(), entry.name.GetStringLength());
            // The code test must come first. readCodedMembers has proved known members to be
            // 32-bit integers, but an ignored one may hold any type, and GetInt requires an
            // integer.
            if (LevelCodes::conditionFromCode(name) && entry.value.GetInt() <= 0)
                return setError("\"condition\" member " + quoted(name) + " is " + std::to_string(entry.value.GetInt()) +
                                ", a limit must be at least 1");
        }
        return true;
    }

    bool readConstraints(const Value& doc) {
        const Value* constraints = object(doc, "Constraint");
        if (!constraints) return m_error.empty();
        m_level.m_constraints.clear();
        return readCodedMembers(*constraints, "Constraint", LevelCodes::constraintFromCode, m_level.m_constraints);
    }

    bool readRewards(const Value& doc) {
        // Uses member and not array, as there is no upper limit here: the list of rewards grows to
        // the size of the file's array.
        const Value* rewards = member(doc, "reward", rapidjson::kArrayType, "an array");
        if (!rewards) return m_error.empty();
        // Gives every entry an empty map, so the index below is valid and earlier rewards are
        // gone.
        m_level.m_rewards.assign(rewards->Size(), {});
        for (rapidjson::SizeType n = 0; n < rewards->Size(); ++n) {
            const Value& star = (*rewards)[n];
            std::string where = "\"reward\"[" + std::to_string(n) + "]";
            if (!star.IsObject()) return setError(where + " is " + jsonTypeName(star) + ", not an object");
            if (!readCodedMembers(star, where, LevelCodes::rewardFromCode, m_level.m_rewards[n])) return false;
        }
        return true;
    }

    // Members whose name is a code go into `into`; any other name is ignored with a warning.
    template <class E, class Lookup>
    bool readCodedMembers(const Value& object, const std::string& where, Lookup lookup, std::map<E, int>& into) {
        // Callers pass either a bare name such as condition or a finished label such as
        // "reward"[0], which already starts with a quote and must not be quoted again. An empty
        // text is not allowed.
        std::string label = where.front() == '"' ? where : quoted(where);
        for (auto& entry : object.GetObject()) {
            std::string name(entry.name.GetString(), entry.name.GetStringLength());
            auto code = lookup(name);
            if (!code) {
                warn("unknown member " + quoted(name) + " in " + label + " ignored");
                // Skips before the value is looked at, so an unknown member may hold any type.
                continue;
            }
            auto value = integer(entry.value, label + " member " + quoted(name));
            if (!value) return false;
            // If a name occurs twice, the later value wins. Entries stored before a failure do no
            // harm, as the level being filled is then thrown away.
            into[*code] = *value;
        }
        return true;
    }

    std::string m_fileName;
    // Refers to the working copy made in LevelFileReader::read, which has to outlive the reader.
    LevelManager& m_level;
    // Empty until a reader fails; the readers test it to tell a missing member from a faulty one.
    std::string m_error;
    std::vector<std::string> m_warnings;
};

engine::Status LevelFileReader::read(const std::string& text, const std::string& fileName, LevelManager& into) {
    LevelManager parsed = into;
    Reader reader(fileName, parsed);
    auto status = reader.read(text);
    if (!status) return status;
    // Stored in the copy before it is moved into the target. When the read fails, the warnings are
    // dropped and only the error is returned.
    parsed.m_loadWarnings = reader.warnings();
    into = std::move(parsed);
    return engine::success();
}
