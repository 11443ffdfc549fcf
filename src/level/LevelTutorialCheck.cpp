/*
 * Compares the tutorial steps of a level with the board in its file and words each mismatch as a
 * message. checkTutorialBoard builds one StartBoard, then a StepCheck for each step that has a
 * script. The StepCheck gathers the named and the highlighted cells, and problems() tests that
 * they exist, that a tap can end the step, and that they hold what the text talks about. Colours
 * are bit masks of what a cell may hold, which separates a possible match from a sure one. Steps
 * run in order, because a tap changes the board for later ones.
 */
#include "level/LevelTutorialCheck.h"

#include <algorithm>
#include <bit>
#include <set>

#include "core/Grid2D.h"
#include "core/TutorialData.h"
#include "core/TutorialScripts.h"
#include "level/LevelManager.h"

namespace {

using Kind = TutorialPick::Kind;
using Filter = TutorialPick::Filter;

const std::vector<StarType> bridgeTypes = {StarType::BridgeHorizontal, StarType::BridgeVertical,
                                           StarType::BridgeFourWay};

// An empty list matches nothing, so a subject without types can never satisfy holds().
bool isOneOf(StarType type, const std::vector<StarType>& types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

std::string at(int row, int col) { return "(" + std::to_string(row) + ", " + std::to_string(col) + ")"; }

// Indexed by colour index, so the order must follow ColorIndex and there must be a name for each
// index below PlainCount.
const char* const colourNames[] = {"yellow", "green", "blue", "purple", "red"};

// whatOf() compares this text with "a bird" to decide whether a colour can be named, so a new
// wording for Normal has to be changed there too.
std::string describe(StarType type) {
    switch (type) {
        case StarType::None: return "a hole";
        case StarType::Empty: return "an empty cell";
        case StarType::Normal: return "a bird";
        case StarType::Grass: return "grass";
        case StarType::Eagle: return "an eagle";
        case StarType::Egg: return "an egg";
        case StarType::Rabbit: return "a jumper";
        case StarType::Cage: return "a cage";
        case StarType::SnowBlock: return "a snow block";
        case StarType::BridgeHorizontal:
        case StarType::BridgeVertical:
        case StarType::BridgeFourWay: return "a bridge";
        case StarType::Hatchery: return "a hatchery";
        case StarType::FeatherCrown: return "a feather crown";
        case StarType::IceBird1:
        case StarType::IceBird2:
        case StarType::IceBird3: return "an ice bird";
        case StarType::Owl: return "an owl";
        case StarType::WoodBird: return "a wooden bird";
    }
    return "an unknown cell";
}

// The board as the level file lays it out, before play: the colours a bird may
// take there are its fixed colour, or every colour the level can draw.
class StartBoard {
public:
    // The three grids are copied, so the board does not need the manager once it is built. With
    // colours 0 and 2 generatable, m_drawable becomes binary 101, which is 5.
    explicit StartBoard(const LevelManager& level)
        : m_types(level.getMatrix()), m_params(level.getMatrixParams()), m_clouds(level.getHasCloud()) {
        const auto generatable = level.getIsColorGeneratable();
        for (int colour = 0; colour < static_cast<int>(generatable.size()); ++colour)
            if (generatable[static_cast<std::size_t>(colour)]) m_drawable |= 1u << colour;
    }

    // The bounds test comes first because the cell may only be read inside the grid. The plain
    // accessors below do not test it, so their callers must.
    bool exists(int row, int col) const { return m_types.contains(row, col) && m_types(row, col) != StarType::None; }
    StarType type(int row, int col) const { return m_types(row, col); }
    bool clouded(int row, int col) const { return m_clouds(row, col) != 0; }
    // The first parameter of a block is its number of hits; a block without parameters takes one.
    int hitPoints(int row, int col) const {
        const auto& params = m_params(row, col);
        return params.empty() ? 1 : params.front();
    }

    // A bit per colour index the bird at the cell may have; 0 where no bird is.
    // Caged and crowned cells hold a bird of a random colour.
    unsigned colours(int row, int col) const {
        // Positions off the board give 0 as well, so mayJoin() and group() can ask for the
        // neighbours of an edge cell without a test of their own.
        if (!exists(row, col)) return 0;
        const StarType cell = type(row, col);
        if (cell == StarType::Cage || cell == StarType::FeatherCrown) return m_drawable;
        if (cell != StarType::Normal && cell != StarType::Rabbit && cell != StarType::WoodBird) return 0;
        const auto& params = m_params(row, col);
        // Only 1 to PlainCount is a fixed colour. A missing parameter or one outside that range
        // means a random bird, which may be of every drawable colour.
        if (params.empty() || params.front() < 1 || params.front() > ColorIndex::PlainCount) return m_drawable;
        return 1u << colorParamToColorIndex(params.front());
    }
    std::string describeCell(int row, int col) const {
        // Only a Normal cell with a single possible colour is named by it. A random bird falls
        // through to the plain "a bird", and a wooden bird stays "a wooden bird".
        for (int colour = 0; colour < ColorIndex::PlainCount; ++colour)
            if (type(row, col) == StarType::Normal && fixedColour(row, col, colour))
                return std::string("a ") + colourNames[colour] + " bird";
        return describe(type(row, col));
    }
    bool fixedColour(int row, int col, int colour) const {
        const StarType cell = type(row, col);
        bool own = cell == StarType::Normal || cell == StarType::WoodBird || cell == StarType::Rabbit;
        // The mask must equal this one bit. A random bird therefore fails when several colours can
        // be drawn, but passes in a level that draws this colour alone.
        return own && colours(row, col) == 1u << colour;
    }

    // A bird the player can touch: not caged, and not a block.
    bool selectable(int row, int col) const {
        // The type is read before exists() is asked, so the position must lie inside the grid.
        // surelyTappable() tests its neighbours with exists() first for that reason.
        const StarType cell = type(row, col);
        return exists(row, col) && (cell == StarType::Normal || cell == StarType::Rabbit ||
                                    cell == StarType::WoodBird || cell == StarType::FeatherCrown ||
                                    isOneOf(cell, bridgeTypes));
    }
    // Whether a neighbour may share a colour with the bird at the cell.
    bool mayJoin(int row, int col, unsigned colours) const {
        // One shared bit is enough. A blue bird with mask 100 beside a random one with mask 101
        // gives 100, so they may join; a hole or a bridge has mask 0 and never does.
        for (auto [dr, dc] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            if (this->colours(row + dr, col + dc) & colours) return true;
        return false;
    }
    // A tap there may clear something: a bridge, or a bird with a possible partner.
    bool tappable(int row, int col) const {
        if (!selectable(row, col)) return false;
        // Bridges are tested apart because their colour mask is 0, which mayJoin() could not match
        // with anything.
        return isOneOf(type(row, col), bridgeTypes) || mayJoin(row, col, colours(row, col));
    }
    // A tap there pops something whatever colours are drawn: a bridge, or a
    // bird beside a bridge it may enter or beside a bird of its own fixed colour.
    bool surelyTappable(int row, int col) const {
        if (!selectable(row, col)) return false;
        if (isOneOf(type(row, col), bridgeTypes)) return true;
        const unsigned own = colours(row, col);
        for (auto [dr, dc] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int r = row + dr, c = col + dc;
            // A caged neighbour has a colour mask but is not selectable, so it is no sure partner
            // here, although mayJoin() counts it as a possible one.
            if (!exists(r, c) || !selectable(r, c)) continue;
            // The bridge type that cannot be entered from this side. For a bird at (4, 4), a
            // vertical bridge at (4, 5) lies sideways and does not count, while the same bridge at
            // (5, 4) does; a four-way bridge counts on each side.
            const StarType cross = dc != 0 ? StarType::BridgeVertical : StarType::BridgeHorizontal;
            // For a bird, both masks must be the same single bit. Two random birds with equal
            // masks can still be drawn in different colours, so equality alone would not be sure.
            if (isOneOf(type(r, c), bridgeTypes) ? type(r, c) != cross
                                                 : std::has_single_bit(own) && colours(r, c) == own)
                return true;
        }
        return false;
    }
    // A bird of a fixed colour no neighbour can match: no tap pops it.
    bool lonelyBird(int row, int col) const {
        // A random bird is not lonely, as its mask has several bits when several colours are
        // drawable. One random neighbour that could take the bird's colour also makes this false,
        // so true holds for whatever colours are drawn.
        return exists(row, col) && type(row, col) == StarType::Normal && std::has_single_bit(colours(row, col)) &&
               !mayJoin(row, col, colours(row, col));
    }

    // Reads the cell without a bounds test; picked() makes that test before it calls. Only the
    // Area kind uses the filter.
    bool passes(const TutorialPick& pick, int row, int col) const {
        const StarType cell = type(row, col);
        switch (pick.filter) {
            case Filter::Any: return true;
            case Filter::NotNone: return cell != StarType::None;
            case Filter::Selectable: return selectable(row, col);
            case Filter::Normal: return cell == StarType::Normal;
            case Filter::NormalAboveThreshold1: {
                // The threshold is the second parameter, so a bird with fewer than two parameters
                // does not pass, whatever its colour.
                const auto& params = m_params(row, col);
                return cell == StarType::Normal && params.size() >= 2 && params[1] > 1;
            }
            case Filter::Caged: return cell == StarType::Cage;
            case Filter::NotCaged: return cell != StarType::Cage;
            case Filter::OfTypes: return isOneOf(cell, pick.types);
            // Passes when the cell may have the colour, not only when it must: mask 101 shifted by
            // 2 leaves 1, so a random bird passes for colour 2.
            case Filter::OfColour: return (colours(row, col) >> pick.colour) & 1u;
        }
        return false;
    }

    // The cells one rule may highlight, as cell indices.
    std::set<int> picked(const TutorialPick& pick) const {
        // A cell is stored as row * BoardWidth + col, and StepCheck gets the pair back by division
        // and remainder. The set keeps a cell once even when several rules pick it.
        std::set<int> cells;
        // Drops positions off the board, so a plus centred on (0, 0) gives three cells. Holes are
        // kept, since only the grid bounds are tested.
        const auto add = [&](int row, int col) {
            if (m_types.contains(row, col)) cells.insert(row * BoardWidth + col);
        };
        switch (pick.kind) {
            case Kind::Area:
                // Both ends of the range are included; equal ends give a single row or column.
                for (int row = pick.rowLo; row <= pick.rowHi; ++row)
                    for (int col = pick.colLo; col <= pick.colHi; ++col)
                        if (m_types.contains(row, col) && passes(pick, row, col)) add(row, col);
                break;
            case Kind::Group: group(pick.rowLo, pick.colLo, cells); break;
            case Kind::Plus:
                for (auto [dr, dc] : {std::pair{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                    add(pick.rowLo + dr, pick.colLo + dc);
                break;
            case Kind::Clouds:
                // Takes the grid's own index as the cell index, which relies on Grid2D numbering
                // its cells row by row like add() does.
                for (int index = 0; index < m_clouds.size(); ++index)
                    if (m_clouds[index]) cells.insert(index);
                break;
        }
        return cells;
    }

private:
    // The cells sure to share the bird's colour, reached through each other.
    void group(int row, int col, std::set<int>& cells) const {
        // A failed insert means the cell was visited already, and that ends the recursion between
        // neighbours. The first cell is kept whatever it holds, even when it has no colour.
        if (!m_types.contains(row, col) || !cells.insert(row * BoardWidth + col).second) return;
        const unsigned colour = colours(row, col);
        // A random bird is sure of no neighbour, so its group is the cell alone.
        if (!std::has_single_bit(colour)) return;
        for (auto [dr, dc] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            if (colours(row + dr, col + dc) == colour) group(row + dr, col + dc, cells);
    }

    Grid2D<StarType> m_types;
    Grid2D<std::vector<int>> m_params;
    Grid2D<int> m_clouds;
    unsigned m_drawable = 0;
};

// What a step's text talks about, as a test on the cells the step shows.
enum class Subject {
    NamedCellsHold,      // every cell the step names holds one of `types` (of `colour`, if set)
    HighlightsHold,      // some highlighted cell does
    BoardHolds,          // some board cell does
    StrongerBlocks,      // every highlighted cell of `types` takes more than one hit
    LoneBird,            // some highlighted bird (of `colour`, if set) cannot be popped by a tap
    LoneBirdsOnly,       // no highlighted cell can be popped by a tap
    LoneFingerBird,      // the bird under the finger cannot be popped by a tap
    WoodJoinsGroup,      // every named wooden bird has a neighbour of its colour
    UnderClouds,         // every highlighted cell is under a cloud
};

// A text key may have several entries, and each of them is tested: "BlockEggs" wants a highlighted
// egg and also a lone bird. ColorIndex::None leaves the colour open.
struct StepSubject {
    std::string textKey;
    Subject subject;
    std::vector<StarType> types = {};
    int colour = ColorIndex::None;
};

// Must stand above stepSubjects, which copies this list and bridgeTypes while the objects of this
// file are initialised from top to bottom.
const std::vector<StarType> iceBirdTypes = {StarType::IceBird1, StarType::IceBird2, StarType::IceBird3};

// Keyed by the text the step shows (localisation keys of Global::tutorialData).
const std::vector<StepSubject> stepSubjects = {
    {"MindTrees", Subject::BoardHolds, {StarType::Grass}},
    {"ConnectPurple", Subject::HighlightsHold, {StarType::Normal}, ColorIndex::Purple},
    {"MakeRainbow", Subject::NamedCellsHold, {StarType::Normal}, ColorIndex::Purple},
    {"BreakCage", Subject::HighlightsHold, {StarType::Cage}},
    {"BreakSnowblock", Subject::HighlightsHold, {StarType::SnowBlock}},
    {"StrongerCage", Subject::StrongerBlocks, {StarType::Cage}},
    {"StrongerSnow", Subject::StrongerBlocks, {StarType::SnowBlock}},
    {"SeeChanges", Subject::HighlightsHold, {StarType::SnowBlock}},
    {"LittleBlue", Subject::LoneBird, {StarType::Normal}, ColorIndex::Blue},
    {"MindBrush", Subject::LoneFingerBird},
    {"OwnEggs", Subject::NamedCellsHold, {StarType::Egg}},
    {"HomeEggs", Subject::HighlightsHold, {StarType::Egg}},
    {"BlockEggs", Subject::HighlightsHold, {StarType::Egg}},
    {"BlockEggs", Subject::LoneBird, {StarType::Normal}},
    {"MindHarmer", Subject::LoneFingerBird},
    {"MiddleColumn", Subject::LoneBirdsOnly},
    {"TriggerSpawn", Subject::HighlightsHold, {StarType::Hatchery}},
    {"FeathersPop", Subject::HighlightsHold, {StarType::Hatchery}},
    {"ExpellEagle", Subject::HighlightsHold, {StarType::Eagle}},
    {"FeatherHats", Subject::NamedCellsHold, {StarType::FeatherCrown}},
    {"PopHats", Subject::NamedCellsHold, {StarType::FeatherCrown}},
    {"CollectHats", Subject::NamedCellsHold, {StarType::FeatherCrown}},
    {"MissFeather", Subject::NamedCellsHold, {StarType::FeatherCrown}},
    {"IceBirds", Subject::NamedCellsHold, iceBirdTypes},
    {"PopWoodenBirds", Subject::NamedCellsHold, {StarType::WoodBird}},
    {"PopWoodenBirds", Subject::WoodJoinsGroup},
    {"TurnWoodenBirds", Subject::WoodJoinsGroup},
    {"Owls", Subject::NamedCellsHold, {StarType::Owl}},
    {"PopOwls", Subject::HighlightsHold, {StarType::Owl}},
    {"PopPurple", Subject::NamedCellsHold, {StarType::Normal}, ColorIndex::Purple},
    {"PopRainbow", Subject::HighlightsHold, bridgeTypes},
    {"TouchClouds", Subject::UnderClouds},
};

std::string whatOf(const StepSubject& subject) {
    // The first type speaks for the whole list, which works because the bridges share one
    // description and so do the ice birds.
    std::string what = subject.types.empty() ? "a bird" : describe(subject.types.front());
    if (subject.colour != ColorIndex::None && what == "a bird")
        what = std::string("a ") + colourNames[subject.colour] + " bird";
    return what;
}

// One step of a level's tutorial against the board.
class StepCheck {
public:
    // `asLaidOut`: no earlier step ended with a tap, so the board is the file's.
    StepCheck(const StartBoard& board, const TutorialData& data, const TutorialScript& script, bool asLaidOut)
        : m_board(board), m_data(data), m_script(script), m_asLaidOut(asLaidOut) {
        for (const TutorialPick& pick : script.picks) {
            // A rule names a cell when it points at one position: an area from (3, 4) to (3, 4),
            // the start of a group or the centre of a plus. Wider areas and clouds only highlight.
            const bool oneCell = pick.kind != Kind::Area || (pick.rowLo == pick.rowHi && pick.colLo == pick.colHi);
            if (oneCell && pick.kind != Kind::Clouds) name(pick.rowLo, pick.colLo);
            auto cells = board.picked(pick);
            m_highlights.insert(cells.begin(), cells.end());
        }
        // The finger's cell is named but not highlighted, so it takes part in the tests on named
        // cells and not in the search for something to tap.
        if (script.finger == TutorialScript::Finger::OnCell) name(script.fingerRow, script.fingerCol);
    }

    std::vector<std::string> problems() const {
        std::vector<std::string> found;
        for (auto [row, col] : m_named)
            if (!m_board.exists(row, col)) found.push_back("cell " + at(row, col) + " is not on the board");
        // The rules are picked again one by one, because the merged highlights cannot show that a
        // single rule came out empty. Rules are counted from 1 in the message, while steps are
        // counted from 0.
        for (std::size_t i = 0; i < m_script.picks.size(); ++i)
            if (m_board.picked(m_script.picks[i]).empty())
                found.push_back("highlight rule " + std::to_string(i + 1) + " picks no cell");
        // Only a step without the flag waits for a tap. With no highlights at all this test is
        // skipped, since an empty set would always fail it.
        if (!m_data.flag && !m_highlights.empty() && !offersTap())
            found.push_back(m_script.prop ? "no highlighted bird for the free prop, so the step never ends"
                                          : "no highlighted cell can be tapped, so the step never ends");
        else if (!m_data.flag && !m_script.prop && m_asLaidOut && !m_highlights.empty() && !highlightsAllBirds() &&
                 !surelyOffersTap())
            found.push_back("no highlighted cell is sure of a partner (a bird of its own fixed colour or a bridge "
                            "beside it), so random colours can leave the step nothing to tap");
        // No break after a match, so that every entry with this key is tested. A key without an
        // entry adds no problem here.
        for (const StepSubject& subject : stepSubjects)
            if (subject.textKey == m_data.textKey) subjectProblems(subject, found);
        return found;
    }

private:
    // Keeps the first mention only, so a cell that both a rule and the finger point at is reported
    // once.
    void name(int row, int col) {
        if (std::find(m_named.begin(), m_named.end(), std::pair{row, col}) == m_named.end())
            m_named.push_back({row, col});
    }

    bool offersTap() const {
        return std::any_of(m_highlights.begin(), m_highlights.end(), [&](int index) {
            const int row = index / BoardWidth, col = index % BoardWidth;
            // The free prop needs a bird but no partner for it, so selectable() is enough there.
            return m_script.prop ? m_board.selectable(row, col) : m_board.tappable(row, col);
        });
    }

    bool surelyOffersTap() const {
        return std::any_of(m_highlights.begin(), m_highlights.end(), [&](int index) {
            return m_board.surelyTappable(index / BoardWidth, index % BoardWidth);
        });
    }
    // With every bird highlighted a board with nothing to tap is dead, and a dead board is reshuffled.
    bool highlightsAllBirds() const {
        for (int row = 0; row < BoardHeight; ++row)
            for (int col = 0; col < BoardWidth; ++col)
                if (m_board.selectable(row, col) && !m_highlights.contains(row * BoardWidth + col)) return false;
        return true;
    }

    bool holds(const StepSubject& subject, int row, int col) const {
        // With a colour set, a random bird does not count, even if it could be drawn in that
        // colour.
        return m_board.exists(row, col) && isOneOf(m_board.type(row, col), subject.types) &&
               (subject.colour == ColorIndex::None || m_board.fixedColour(row, col, subject.colour));
    }

    void subjectProblems(const StepSubject& subject, std::vector<std::string>& found) const {
        const std::string what = whatOf(subject);
        const auto anyHighlight = [&](auto test) {
            return std::any_of(m_highlights.begin(), m_highlights.end(),
                               [&](int index) { return test(index / BoardWidth, index % BoardWidth); });
        };
        switch (subject.subject) {
            case Subject::NamedCellsHold:
                // Cells that do not exist are skipped here because problems() has already reported
                // them.
                for (auto [row, col] : m_named)
                    if (m_board.exists(row, col) && !holds(subject, row, col))
                        found.push_back("cell " + at(row, col) + " holds " + m_board.describeCell(row, col) +
                                        ", but the step talks about " + what);
                break;
            case Subject::HighlightsHold:
                // With no highlights nothing can match, so the problem is reported in that case
                // too.
                if (!anyHighlight([&](int row, int col) { return holds(subject, row, col); }))
                    found.push_back("no highlighted cell holds " + what + ", which the step talks about");
                break;
            case Subject::BoardHolds: {
                bool any = false;
                for (int row = 0; row < BoardHeight; ++row)
                    for (int col = 0; col < BoardWidth; ++col) any = any || holds(subject, row, col);
                if (!any) found.push_back("no cell of the board holds " + what + ", which the step talks about");
                break;
            }
            case Subject::StrongerBlocks:
                for (int index : m_highlights) {
                    const int row = index / BoardWidth, col = index % BoardWidth;
                    // Highlighted cells of other types are passed over, so this subject does not
                    // complain when the block is missing altogether.
                    if (holds(subject, row, col) && m_board.hitPoints(row, col) < 2)
                        found.push_back("cell " + at(row, col) + " holds " + what +
                                        " of one hit, but the step talks about stronger ones");
                }
                break;
            case Subject::LoneBird:
                if (!anyHighlight(
                        [&](int row, int col) { return holds(subject, row, col) && m_board.lonelyBird(row, col); }))
                    found.push_back("no highlighted cell holds " + what + " that no tap can pop, as the step says");
                break;
            case Subject::LoneBirdsOnly:
                for (int index : m_highlights) {
                    const int row = index / BoardWidth, col = index % BoardWidth;
                    if (!m_board.lonelyBird(row, col))
                        found.push_back("cell " + at(row, col) + " is not a bird no tap can pop, as the step says");
                }
                break;
            case Subject::LoneFingerBird:
                // A step without a finger on a cell has nothing to test, and its row and column
                // are not read.
                if (m_script.finger == TutorialScript::Finger::OnCell &&
                    !m_board.lonelyBird(m_script.fingerRow, m_script.fingerCol))
                    found.push_back("the finger's cell " + at(m_script.fingerRow, m_script.fingerCol) +
                                    " is not a bird no tap can pop, as the step says");
                break;
            case Subject::WoodJoinsGroup:
                for (auto [row, col] : m_named)
                    if (m_board.exists(row, col) && m_board.type(row, col) == StarType::WoodBird &&
                        (!std::has_single_bit(m_board.colours(row, col)) ||
                         !m_board.mayJoin(row, col, m_board.colours(row, col))))
                        found.push_back("the wooden bird at " + at(row, col) + " has no neighbour of its colour");
                break;
            case Subject::UnderClouds:
                for (int index : m_highlights)
                    if (!m_board.clouded(index / BoardWidth, index % BoardWidth))
                        found.push_back("cell " + at(index / BoardWidth, index % BoardWidth) + " is not under a cloud");
                break;
        }
    }

    // The three references are not copied, so the board, the data and the script must outlive the
    // check; checkTutorialBoard uses each one within a single loop turn.
    const StartBoard& m_board;
    const TutorialData& m_data;
    const TutorialScript& m_script;
    bool m_asLaidOut;
    std::vector<std::pair<int, int>> m_named;
    std::set<int> m_highlights;
};

}  // namespace

namespace LevelCheck {

std::vector<std::string> checkTutorialBoard(int level, const LevelManager& description, const std::string& fileName) {
    std::vector<std::string> problems;
    const auto steps = Global::tutorialData.find(level);
    // A level without a tutorial has no problems, and the grids are not copied for it.
    if (steps == Global::tutorialData.end()) return problems;
    const StartBoard board(description);
    bool asLaidOut = true;
    for (std::size_t step = 0; step < steps->second.size(); ++step) {
        const TutorialData& data = steps->second[step];
        const TutorialScript* script = findTutorialScript(level, static_cast<int>(step));
        if (script) {
            // problems() returns its list by value, so the loop does not depend on the temporary
            // StepCheck.
            for (const auto& problem : StepCheck(board, data, *script, asLaidOut).problems())
                problems.push_back(fileName + ": tutorial step " + std::to_string(step) + " (\"" + data.textKey +
                                   "\"): " + problem);
        }
        // Updated after the step is checked, since its own tap comes at its end. With flags true,
        // false, true, steps 0 and 1 are judged as laid out and step 2 is not. A step without a
        // script still counts.
        asLaidOut = asLaidOut && data.flag;
    }
    return problems;
}

}  // namespace LevelCheck
