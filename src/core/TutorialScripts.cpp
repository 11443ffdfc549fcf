/*
 * Builds a fixed table of tutorial scripts and looks up the one for a level and step. The small
 * helpers turn a few numbers into a full TutorialPick, so a table row reads as a list of cell
 * rules; picks, prop, finger and panel are plain data here, and nothing in this code touches the
 * board. The table is filled once during static initialisation and is const afterwards, so a
 * lookup must not run from another file's static initialisers. In the rows shown, no level and
 * step pair occurs twice.
 */
#include "core/TutorialScripts.h"

#include <algorithm>

namespace {

using Kind = TutorialPick::Kind;
using Filter = TutorialPick::Filter;
using Finger = TutorialScript::Finger;
using Panel = TutorialScript::Panel;

// Both bounds are inclusive: area(5, 6, 1, 7) covers 2 rows of 7 columns, 14 positions. The values
// fill TutorialPick by member order, and the four bounds are all ints, so reordering them in the
// struct would still compile but pick other cells.
TutorialPick area(int rowLo, int rowHi, int colLo, int colHi, Filter filter = Filter::Any) {
    return {Kind::Area, rowLo, rowHi, colLo, colHi, filter, {}, ColorIndex::None};
}
// An area whose low and high bounds meet: cell(8, 2) becomes rows 8..8 and columns 2..2. With
// Filter::Any the position is picked whatever it holds.
TutorialPick cell(int row, int col) { return area(row, row, col, col); }
// Rows and columns 0 to 8 are 81 positions, so the filter alone decides what is picked.
TutorialPick everywhere(Filter filter) { return area(0, 8, 0, 8, filter); }
// Takes the list by value and moves it into the pick: a braced list is not copied again, while a
// named list such as bridges is copied on the way in and stays whole for the next row that uses
// it.
TutorialPick allOf(std::vector<StarType> types) {
    return {Kind::Area, 0, 8, 0, 8, Filter::OfTypes, std::move(types), ColorIndex::None};
}
// Selects by colour index only; types stays empty because OfColour does not look at it.
TutorialPick colour(int index) { return {Kind::Area, 0, 8, 0, 8, Filter::OfColour, {}, index}; }
// The row and column name the cell to tap, not an area. The high bounds just repeat them, since
// the group's extent comes from the board.
TutorialPick group(int row, int col) { return {Kind::Group, row, row, col, col, Filter::Any, {}, ColorIndex::None}; }
// plus(4, 4) stands for (4, 4), (3, 4), (5, 4), (4, 3) and (4, 5); only the centre is stored.
TutorialPick plus(int row, int col) { return {Kind::Plus, row, row, col, col, Filter::Any, {}, ColorIndex::None}; }
TutorialPick clouds() { return {Kind::Clouds, 0, 8, 0, 8, Filter::Any, {}, ColorIndex::None}; }

// These lists must stay above scripts, which copies them while it is being built.
const std::vector<StarType> bridges = {StarType::BridgeHorizontal, StarType::BridgeVertical, StarType::BridgeFourWay};
const std::vector<StarType> iceBirds = {StarType::IceBird1, StarType::IceBird2, StarType::IceBird3};

// Fields: level, steps, picks, free prop, finger, finger row and column, panel.
const std::vector<TutorialScript> scripts = {
    {1, {0}, {group(2, 1)}, {}, Finger::OnCell, 2, 1, Panel::None},
    {1, {1}, {group(2, 6)}, {}, Finger::OnCell, 2, 6, Panel::None},
    {1, {2}, {}, {}, Finger::None, 0, 0, Panel::GoalEffect},
    {1, {3}, {}, {}, Finger::None, 0, 0, Panel::ConditionEffect},
    {3, {0}, {area(5, 6, 1, 7)}, {}, Finger::None, 0, 0, Panel::None},
    {5, {0}, {allOf(bridges)}, {}, Finger::None, 0, 0, Panel::None},
    {5, {1}, {allOf({StarType::Normal}), allOf(bridges)}, {}, Finger::OnFirstHighlighted, 0, 0, Panel::None},
    {6, {0}, {colour(ColorIndex::Yellow)}, {}, Finger::OnFirstHighlighted, 0, 0, Panel::None},
    {6, {1}, {colour(ColorIndex::Purple)}, {}, Finger::OnFirstHighlighted, 0, 0, Panel::None},
    {6, {2}, {colour(ColorIndex::Green)}, {}, Finger::OnFirstHighlighted, 0, 0, Panel::None},
    {6, {3}, {allOf(bridges)}, {}, Finger::None, 0, 0, Panel::None},
    {8, {0}, {everywhere(Filter::NotNone)}, {}, Finger::None, 0, 0, Panel::None},
    {10, {0}, {everywhere(Filter::NotNone)}, {}, Finger::None, 0, 0, Panel::None},
    {10, {1}, {area(2, 2, 1, 7)}, {}, Finger::None, 0, 0, Panel::None},
    {10, {2}, {cell(2, 1), cell(2, 2), cell(2, 6), cell(2, 7)}, {}, Finger::OnTappable, 0, 0, Panel::None},
    {11, {0}, {everywhere(Filter::Caged)}, {}, Finger::None, 0, 0, Panel::None},
    {11, {1}, {area(3, 5, 2, 6)}, {}, Finger::None, 0, 0, Panel::None},
    {12, {0}, {allOf({StarType::SnowBlock})}, {}, Finger::None, 0, 0, Panel::None},
    {12, {1}, {area(2, 6, 2, 6, Filter::NotCaged)}, {}, Finger::None, 0, 0, Panel::None},
    {12, {2}, {area(4, 4, 2, 6, Filter::Caged)}, {}, Finger::None, 0, 0, Panel::None},
    {13, {0}, {}, {}, Finger::None, 0, 0, Panel::ConditionEffect},
    {18, {0}, {}, {}, Finger::None, 0, 0, Panel::GoalEffect},
    {19, {0}, {everywhere(Filter::Selectable)}, {}, Finger::None, 0, 0, Panel::GoalRaised},
    {19, {1}, {area(1, 8, 2, 6, Filter::Normal)}, PropType::Refresh, Finger::OnFirstHighlighted, 0, 0, Panel::None},
    {21, {0}, {allOf({StarType::SnowBlock})}, {}, Finger::None, 0, 0, Panel::None},
    {21, {1}, {area(2, 6, 3, 5)}, {}, Finger::None, 0, 0, Panel::None},
    {23, {0}, {area(3, 5, 3, 5)}, {}, Finger::None, 0, 0, Panel::None},
    {23, {1}, {area(3, 5, 3, 5)}, PropType::ColorBrush, Finger::OnCell, 4, 4, Panel::None},
    {25, {0}, {everywhere(Filter::NotNone)}, {}, Finger::None, 0, 0, Panel::GoalEffect},
    {26, {0}, {cell(8, 2), cell(8, 6)}, {}, Finger::None, 0, 0, Panel::None},
    {26, {1}, {cell(8, 2), cell(7, 2), cell(6, 2), cell(8, 6), cell(7, 6), cell(6, 6)}, {}, Finger::OnTappable, 0, 0,
     Panel::None},
    {28, {0}, {cell(1, 4), cell(2, 4)}, {}, Finger::None, 0, 0, Panel::None},
    {28, {1}, {cell(1, 4), cell(2, 4)}, PropType::BombOne, Finger::OnCell, 1, 4, Panel::None},
    {31, {0}, {area(0, 8, 4, 4)}, {}, Finger::None, 0, 0, Panel::None},
    {31, {1}, {area(0, 8, 4, 4)}, PropType::BombCol, Finger::OnFirstHighlighted, 0, 0, Panel::None},
    {33, {0}, {colour(ColorIndex::Red)}, {}, Finger::None, 0, 0, Panel::GoalRaised},
    {33, {1}, {colour(ColorIndex::Red)}, PropType::BombColor, Finger::OnFirstHighlighted, 0, 0, Panel::None},
    {56, {0, 2, 5}, {allOf({StarType::Hatchery})}, {}, Finger::None, 0, 0, Panel::None},
    {56, {1, 3}, {plus(4, 4)}, {}, Finger::OnTappable, 0, 0, Panel::None},
    {56, {4}, {allOf({StarType::Normal})}, {}, Finger::None, 0, 0, Panel::None},
    {71, {0, 2, 3}, {allOf({StarType::Eagle})}, {}, Finger::None, 0, 0, Panel::None},
    {71, {1}, {area(4, 6, 2, 6)}, {}, Finger::None, 0, 0, Panel::None},
    {91, {0}, {everywhere(Filter::NormalAboveThreshold1)}, {}, Finger::None, 0, 0, Panel::None},
    {106, {0}, {allOf({StarType::Rabbit})}, {}, Finger::None, 0, 0, Panel::None},
    {106, {1}, {everywhere(Filter::Selectable)}, {}, Finger::None, 0, 0, Panel::None},
    {106, {2}, {allOf({StarType::Rabbit})}, {}, Finger::None, 0, 0, Panel::GoalEffect},
    {131, {0}, {cell(4, 2), cell(1, 6), cell(3, 6), cell(5, 6), cell(7, 6)}, {}, Finger::None, 0, 0, Panel::None},
    {131, {1}, {plus(4, 2)}, {}, Finger::OnCell, 4, 2, Panel::None},
    {131, {2}, {cell(4, 2)}, {}, Finger::None, 0, 0, Panel::None},
    {131, {3}, {cell(1, 6), cell(3, 6), cell(5, 6), cell(7, 6)}, {}, Finger::None, 0, 0, Panel::None},
    {146, {0}, {cell(8, 1), cell(8, 4), cell(8, 7), colour(ColorIndex::Red)}, {}, Finger::None, 0, 0, Panel::None},
    {146, {1}, {allOf({StarType::SnowBlock}), allOf(iceBirds)}, {}, Finger::None, 0, 0, Panel::None},
    {146, {2}, {allOf(iceBirds)}, {}, Finger::None, 0, 0, Panel::None},
    {167, {0}, {allOf({StarType::WoodBird})}, {}, Finger::None, 0, 0, Panel::None},
    {167, {1}, {plus(4, 4)}, {}, Finger::None, 0, 0, Panel::None},
    {167, {2}, {plus(4, 4)}, {}, Finger::OnTappable, 0, 0, Panel::None},
    {171, {0}, {plus(2, 6), plus(4, 4), plus(6, 2)}, {}, Finger::None, 0, 0, Panel::None},
    {171, {1}, {cell(2, 6), cell(1, 6), cell(3, 6), cell(2, 5)}, {}, Finger::None, 0, 0, Panel::None},
    {171, {2}, {cell(0, 8), cell(1, 8)}, {}, Finger::OnTappable, 0, 0, Panel::None},
    {171, {3}, {cell(2, 6), cell(2, 7)}, {}, Finger::OnTappable, 0, 0, Panel::None},
    {178, {0}, {allOf({StarType::WoodBird})}, {}, Finger::None, 0, 0, Panel::None},
    {191, {0, 1, 3}, {clouds()}, {}, Finger::None, 0, 0, Panel::None},
    {191, {2}, {plus(4, 4)}, {}, Finger::OnTappable, 0, 0, Panel::None},
};

}  // namespace

// The pointer leads into the const table, so it stays valid until the program's static objects are
// destroyed, and the caller must not free it. Level 56 step 2 yields the row listing steps 0, 2
// and 5; level 1 step 4 yields null.
const TutorialScript* findTutorialScript(int level, int step) {
    // A linear scan that stops at the first match: if two rows named the same level and step, the
    // later one would never be returned.
    const auto found = std::find_if(scripts.begin(), scripts.end(), [&](const TutorialScript& script) {
        return script.level == level && std::find(script.steps.begin(), script.steps.end(), step) != script.steps.end();
    });
    // The end iterator refers to no element, so it is tested before the address is taken.
    return found == scripts.end() ? nullptr : &*found;
}
