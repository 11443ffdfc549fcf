/*
 * Turns a level attempt into one line of JSON and back. Writing streams the fields straight into a
 * text buffer. Reading parses the text into a document and pulls the fields out through a Reader,
 * which remembers the first problem and ignores what comes after it, so the parser can read field
 * after field and test for failure once at the end. The two directions share no table of fields: a
 * name, a cell's value order or a range changed on one side has to be matched on the other, or
 * saves stop loading.
 */
#include "board/LevelSnapshot.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>

#include "core/GlobalPropTables.h"
#include "core/GlobalStarTables.h"

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;
using rapidjson::Value;

// Must equal the size of the Cell arrays in LevelSnapshot: readCells indexes them up to this
// count, and positions are accepted from 0 to 80.
constexpr int boardCells = 81;

void key(Writer& out, const char* name) { out.Key(name); }

// A cell is written as eight bare integers without names, so the position carries the meaning.
// readCells takes entries 0 to 7 in this same order, with the three flags as 1 or 0.
void writeCells(Writer& out, const char* name, const std::array<LevelSnapshot::Cell, 81>& cells) {
    key(out, name);
    out.StartArray();
    for (const LevelSnapshot::Cell& cell : cells) {
        out.StartArray();
        for (int value : {toInt(cell.type), cell.colour, cell.hitPoints, cell.threshold, cell.selectable ? 1 : 0,
                          cell.passable ? 1 : 0, cell.droppable ? 1 : 0, cell.inactiveSteps})
            out.Int(value);
        out.EndArray();
    }
    out.EndArray();
}

// Written as a list of pairs because the keys are numbers and JSON object names must be strings: a
// map holding 3 -> 5 and 7 -> 1 becomes [[3,5],[7,1]]. std::map iterates in key order, so equal
// maps give equal text.
template <class Key>
void writeMap(Writer& out, const char* name, const std::map<Key, int>& values) {
    key(out, name);
    out.StartArray();
    for (const auto& [k, value] : values) {
        out.StartArray();
        out.Int(static_cast<int>(k));
        out.Int(value);
        out.EndArray();
    }
    out.EndArray();
}

template <class Container>
void writeList(Writer& out, const char* name, const Container& values) {
    key(out, name);
    out.StartArray();
    for (int value : values) out.Int(value);
    out.EndArray();
}

// Reads members of one object, keeping the first problem met.
class Reader {
public:
    explicit Reader(const Value& object) : m_object(object) {}

    const std::string& problem() const { return m_problem; }

    // Returns null once a problem is recorded, not just when the name is absent. The readers below
    // rely on this to leave their targets alone after the first failure.
    const Value* member(const char* name) {
        if (!m_problem.empty()) return nullptr;
        // FindMember is used because rapidjson's operator[] asserts on a missing name instead of
        // reporting it.
        auto found = m_object.FindMember(name);
        if (found == m_object.MemberEnd()) {
            fail(std::string("no \"") + name + "\"");
            return nullptr;
        }
        return &found->value;
    }
    // A missing member leaves out as it was. A value that fails the check stores low and records
    // the problem.
    void integer(const char* name, int& out, int low, int high) {
        const Value* value = member(name);
        if (value) out = checkedInt(*value, name, low, high);
    }
    void flag(const char* name, bool& out) {
        const Value* value = member(name);
        if (!value) return;
        if (!value->IsBool()) return fail(std::string("\"") + name + "\" is not true or false");
        out = value->GetBool();
    }
    // Goes through the double overload, then narrows. On a problem out becomes 0 instead of
    // keeping its value, which has no effect because the parse is then rejected.
    void number(const char* name, float& out) {
        double read = 0;
        number(name, read);
        out = static_cast<float>(read);
    }
    void number(const char* name, double& out) {
        const Value* value = member(name);
        if (!value) return;
        // Whole numbers pass too, since IsNumber covers integers and GetDouble converts them.
        if (!value->IsNumber() || !std::isfinite(value->GetDouble()))
            return fail(std::string("\"") + name + "\" is not a number");
        out = value->GetDouble();
    }
    // Added to the format later: an older save without it keeps `out`.
    void laterNumber(const char* name, double& out) {
        // Only absence is forgiven: a member that is present is checked as strictly as the others,
        // and a wrong type fails the whole load.
        if (m_object.HasMember(name)) number(name, out);
    }
    void text(const char* name, std::string& out) {
        const Value* value = member(name);
        if (!value) return;
        if (!value->IsString()) return fail(std::string("\"") + name + "\" is not a text");
        out = value->GetString();
    }
    // A size of 0 means that a list of whatever length is accepted, including an empty one.
    const Value* array(const char* name, rapidjson::SizeType size = 0) {
        const Value* value = member(name);
        if (!value) return nullptr;
        if (!value->IsArray() || (size && value->Size() != size)) {
            fail(std::string("\"") + name + "\" is not a list" + (size ? " of " + std::to_string(size) : ""));
            return nullptr;
        }
        return value;
    }
    // Returns low when the value is refused or an earlier problem stands, so the caller gets a
    // number in range either way and must look at problem() to tell. For example, 1001 read with
    // the range -1..1000 gives -1 and a recorded problem.
    int checkedInt(const Value& value, const char* name, int low, int high) {
        if (!m_problem.empty()) return low;
        // IsInt comes first: it is false for fractions, texts and numbers beyond 32 bits, for
        // which GetInt must not be called.
        if (!value.IsInt() || value.GetInt() < low || value.GetInt() > high) {
            fail(std::string("\"") + name + "\" holds a value outside " + std::to_string(low) + ".." +
                 std::to_string(high));
            return low;
        }
        return value.GetInt();
    }
    // Reads the pairs that writeMap produces. The key has no range of its own; known decides
    // whether it may be cast to Key. If a key occurs twice, the later pair wins.
    template <class Key>
    void map(const char* name, std::map<Key, int>& out, int low, int high, bool (*known)(int)) {
        const Value* list = array(name);
        if (!list) return;
        for (const Value& entry : list->GetArray()) {
            if (!entry.IsArray() || entry.Size() != 2) return fail(std::string("\"") + name + "\" holds no pairs");
            const int k = checkedInt(entry[0], name, INT32_MIN, INT32_MAX);
            // The problem is tested first because a refused key comes back as filler, which says
            // nothing about the kind.
            if (m_problem.empty() && !known(k)) return fail(std::string("\"") + name + "\" names an unknown kind");
            // After a failed check this may insert a filler entry; it is dropped with the whole
            // record when the parser sees the problem.
            out[static_cast<Key>(k)] = checkedInt(entry[1], name, low, high);
        }
    }
    // Appends without clearing, so the target has to start empty, as it does in a fresh
    // LevelSnapshot.
    template <class Container>
    void list(const char* name, Container& out, int low, int high) {
        const Value* values = array(name);
        if (!values) return;
        for (const Value& entry : values->GetArray()) out.push_back(checkedInt(entry, name, low, high));
    }
    void fail(const std::string& why) {
        // The first problem is kept because later ones may merely follow from it.
        if (m_problem.empty()) m_problem = why;
    }

private:
    // A reference, so the parsed document has to outlive the Reader.
    const Value& m_object;
    std::string m_problem;
};

// The lookup table decides which numbers are real kinds, so gaps in the enum are refused too. A
// kind missing from the table makes saves that contain it unreadable.
bool knownStarType(int value) { return Global::isSpeicalStar.contains(static_cast<StarType>(value)); }
// Accepts the whole run from 0 to Owl; a goal numbered above Owl would be refused until this bound
// moves.
bool knownGoal(int value) { return value >= 0 && value <= toInt(GoalType::Owl); }
bool knownProp(int value) { return Global::PropNamePrefix.contains(static_cast<PropType>(value)); }
// Starts at 1, so a stored 0 is refused. The upper bound has to follow if a stat is numbered after
// this one.
bool knownStat(int value) { return value >= 1 && value <= toInt(AchievementStatsKey::StatLongestCombo); }
bool anyCell(int value) { return value >= 0 && value < boardCells; }

// Reads what writeCells wrote, and stops at the first entry of a wrong shape or kind. The cells
// before it are already overwritten by then, so the result is usable only when no problem was
// recorded.
void readCells(Reader& in, const char* name, std::array<LevelSnapshot::Cell, 81>& cells) {
    const Value* list = in.array(name, boardCells);
    if (!list) return;
    // The list was checked to hold exactly boardCells entries, so i stays inside cells.
    for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
        const Value& entry = (*list)[i];
        if (!entry.IsArray() || entry.Size() != 8) return in.fail(std::string("\"") + name + "\" holds a cell of another shape");
        LevelSnapshot::Cell& cell = cells[i];
        const int type = in.checkedInt(entry[0], name, 0, toInt(StarType::WoodBird));
        if (in.problem().empty() && !knownStarType(type)) return in.fail(std::string("\"") + name + "\" holds an unknown kind");
        cell.type = static_cast<StarType>(type);
        cell.colour = in.checkedInt(entry[1], name, ColorIndex::None, ColorIndex::Rainbow);
        cell.hitPoints = in.checkedInt(entry[2], name, -1, 1000);
        cell.threshold = in.checkedInt(entry[3], name, -1, 1000);
        cell.selectable = in.checkedInt(entry[4], name, 0, 1) == 1;
        cell.passable = in.checkedInt(entry[5], name, 0, 1) == 1;
        cell.droppable = in.checkedInt(entry[6], name, 0, 1) == 1;
        cell.inactiveSteps = in.checkedInt(entry[7], name, -1, 1000000);
    }
}

}  // namespace

// The reader looks members up by name, so their order here is free; the names are not.
std::string formatLevelSnapshot(const LevelSnapshot& s) {
    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    out.StartObject();
    key(out, "version");
    out.Int(LevelSnapshot::formatVersion);
    key(out, "level");
    out.Int(s.level);
    key(out, "levelHash");
    out.String(s.levelHash.c_str());
    key(out, "background");
    out.Int(s.background);
    writeCells(out, "board", s.board);
    writeCells(out, "overlay", s.overlay);
    writeList(out, "glued", s.glued);
    // The first std::pair fixes the value type of the whole list, which is why the fields are
    // grouped by type. A flag placed here would be written as a number and then refused by
    // Reader::flag.
    for (const auto& [name, value] :
         {std::pair{"stepCount", s.stepCount}, {"reshufflesWithoutStep", s.reshufflesWithoutStep},
          {"tutorialStepsLeft", s.tutorialStepsLeft}, {"tutorialStepReleased", s.tutorialStepReleased},
          {"stepsLeft", s.stepsLeft}, {"lastWholeSecond", s.lastWholeSecond}, {"score", s.score},
          {"pendingScore", s.pendingScore}, {"starsEarned", s.starsEarned}, {"continueCount", s.continueCount},
          {"tutorialPropPending", s.tutorialPropPending}, {"lastRabbitStep", s.behaviour.lastRabbitStep},
          {"lastEagleStep", s.behaviour.lastEagleStep}}) {
        key(out, name);
        out.Int(value);
    }
    for (const auto& [name, value] :
         {std::pair{"rabbitPhaseDone", s.rabbitPhaseDone}, {"eaglePhaseDone", s.eaglePhaseDone},
          {"constraintsPhaseDone", s.constraintsPhaseDone}, {"hatcheryPending", s.hatcheryPending}, {"unglueScheduled", s.unglueScheduled},
          {"fillVacantScheduled", s.fillVacantScheduled}, {"tutorialStepShown", s.tutorialStepShown},
          {"continuedByVideo", s.continuedByVideo}, {"propsCharged", s.propsCharged},
          {"tutorialPropGiven", s.tutorialPropGiven}}) {
        key(out, name);
        out.Bool(value);
    }
    // Floats only. Widening to double is exact, so casting back to float on load restores the same
    // value.
    for (const auto& [name, value] : {std::pair{"idleTimer", s.idleTimer}, {"hintTimer", s.hintTimer},
                                      {"timeLeft", s.timeLeft}, {"unreportedPlaySeconds", s.unreportedPlaySeconds}}) {
        key(out, name);
        out.Double(static_cast<double>(value));
    }
    // The swing times are doubles and have a list of their own; in the float list above they would
    // be rounded and would not come back to the last bit.
    for (const auto& [name, value] :
         {std::pair{"goalSwingElapsed", s.goalSwingElapsed}, {"conditionSwingElapsed", s.conditionSwingElapsed}}) {
        key(out, name);
        out.Double(value);
    }
    writeMap(out, "goalsRemaining", s.goalsRemaining);
    writeMap(out, "ingameStats", s.ingameStats);
    writeMap(out, "itemCounts", s.itemCounts);
    writeMap(out, "hatcheryCooldowns", s.behaviour.hatcheryCooldowns);
    writeList(out, "eggDropSteps", s.behaviour.eggDropSteps);
    writeList(out, "eagleDeathSteps", s.behaviour.eagleDeathSteps);
    writeMap(out, "owlMagicTargetCounts", s.behaviour.owlMagicTargetCounts);
    writeMap(out, "owlTargets", s.behaviour.owlTargets);
    key(out, "random");
    out.String(s.randomState.c_str());
    key(out, "colours");
    out.String(s.colourState.c_str());
    out.EndObject();
    return buffer.GetString();
}

// Returns either a record that passed all the checks or the reason it did not, never a partly
// filled one.
engine::Result<LevelSnapshot> parseLevelSnapshot(const std::string& text) {
    rapidjson::Document document;
    // Full precision: a swing's time must come back to the last bit.
    document.Parse<rapidjson::kParseFullPrecisionFlag>(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsObject()) return engine::fail("not a saved level (no JSON object)");
    Reader in(document);
    int version = 0;
    // The full int range is allowed here so that a foreign version reaches the version message
    // below instead of a range error.
    in.integer("version", version, INT32_MIN, INT32_MAX);
    // A missing or malformed version skips this test and is reported by the check at the end;
    // otherwise it would be announced as format 0.
    if (in.problem().empty() && version != LevelSnapshot::formatVersion)
        return engine::fail("saved by another version of the game (format " + std::to_string(version) + ", this one reads " +
                            std::to_string(LevelSnapshot::formatVersion) + ")");
    // Filled in place: the record is large, and is not copied on the way out.
    engine::Result<LevelSnapshot> parsed{LevelSnapshot{}};
    // A reference into the result itself, so the reads below fill what is returned.
    LevelSnapshot& s = *parsed;
    const int anyInt = INT32_MAX;
    in.integer("level", s.level, 1, 10000);
    in.text("levelHash", s.levelHash);
    in.integer("background", s.background, 0, 100);
    readCells(in, "board", s.board);
    readCells(in, "overlay", s.overlay);
    in.list("glued", s.glued, 0, boardCells - 1);
    in.integer("stepCount", s.stepCount, 0, anyInt);
    in.integer("reshufflesWithoutStep", s.reshufflesWithoutStep, 0, anyInt);
    in.integer("tutorialStepsLeft", s.tutorialStepsLeft, 0, 1000);
    in.integer("tutorialStepReleased", s.tutorialStepReleased, -1, 1000);
    // Unlike the score or the step count, these two may be negative, hence the open lower bound.
    in.integer("stepsLeft", s.stepsLeft, INT32_MIN, anyInt);
    in.integer("lastWholeSecond", s.lastWholeSecond, INT32_MIN, anyInt);
    in.integer("score", s.score, 0, anyInt);
    in.integer("pendingScore", s.pendingScore, 0, anyInt);
    in.integer("starsEarned", s.starsEarned, 0, 3);
    in.integer("continueCount", s.continueCount, 0, anyInt);
    in.integer("tutorialPropPending", s.tutorialPropPending, 0, anyInt);
    // -1 is allowed here and matches no step, since stepCount is read as 0 or more; the rabbit
    // phase compares the two to see whether it already ran.
    in.integer("lastRabbitStep", s.behaviour.lastRabbitStep, -1, anyInt);
    in.integer("lastEagleStep", s.behaviour.lastEagleStep, -1, anyInt);
    in.flag("rabbitPhaseDone", s.rabbitPhaseDone);
    in.flag("eaglePhaseDone", s.eaglePhaseDone);
    in.flag("constraintsPhaseDone", s.constraintsPhaseDone);
    in.flag("hatcheryPending", s.hatcheryPending);
    in.flag("unglueScheduled", s.unglueScheduled);
    in.flag("fillVacantScheduled", s.fillVacantScheduled);
    in.flag("tutorialStepShown", s.tutorialStepShown);
    in.flag("continuedByVideo", s.continuedByVideo);
    in.flag("propsCharged", s.propsCharged);
    in.flag("tutorialPropGiven", s.tutorialPropGiven);
    in.number("idleTimer", s.idleTimer);
    in.number("hintTimer", s.hintTimer);
    in.number("timeLeft", s.timeLeft);
    in.number("unreportedPlaySeconds", s.unreportedPlaySeconds);
    // Absent in an older save, these keep the -1 of a fresh record, which stands for a panel
    // hanging still.
    in.laterNumber("goalSwingElapsed", s.goalSwingElapsed);
    in.laterNumber("conditionSwingElapsed", s.conditionSwingElapsed);
    in.map("goalsRemaining", s.goalsRemaining, INT32_MIN, anyInt, knownGoal);
    in.map("ingameStats", s.ingameStats, 0, anyInt, knownStat);
    in.map("itemCounts", s.itemCounts, 0, anyInt, knownProp);
    in.map("hatcheryCooldowns", s.behaviour.hatcheryCooldowns, 0, anyInt, anyCell);
    in.list("eggDropSteps", s.behaviour.eggDropSteps, 0, anyInt);
    in.list("eagleDeathSteps", s.behaviour.eagleDeathSteps, 0, anyInt);
    in.map("owlMagicTargetCounts", s.behaviour.owlMagicTargetCounts, 0, anyInt, anyCell);
    // Key and value are both board positions, the target cell and its owl, so both are limited to
    // 0..80.
    in.map("owlTargets", s.behaviour.owlTargets, 0, boardCells - 1, anyCell);
    in.text("random", s.randomState);
    in.text("colours", s.colourState);
    // The single check for the reads above; without it a record with filler values would be
    // returned as good.
    if (!in.problem().empty()) return engine::fail(in.problem());
    return parsed;
}
