#pragma once
// What each tutorial step lets the player touch: the cells it highlights, the
// prop it hands out and the finger or panel effect that points at them. The
// positions assume the boards of the tutorial levels; a scripted position that
// holds something else is highlighted all the same.
#include <optional>
#include <vector>

#include "core/Enums.h"

// One rule that picks main-board cells for a tutorial step.
struct TutorialPick {
    enum class Kind {
        Area,   // every cell of rows rowLo..rowHi x cols colLo..colHi that passes the filter
        Group,  // the group a tap on (rowLo, colLo) would select
        Plus,   // (rowLo, colLo) and its four orthogonal neighbours
        Clouds, // every position the level covers with a cloud
    };
    enum class Filter {
        Any,
        NotNone,
        Selectable,
        Normal,
        NormalAboveThreshold1,  // Normal birds that need a group larger than 1 to explode
        Caged,                  // the overlay cell on the position is a cage
        NotCaged,
        OfTypes,                // the cell's type is one of `types`
        OfColour,               // the cell's colour index is `colour`
    };

    Kind kind = Kind::Area;
    int rowLo = 0;
    int rowHi = 8;
    int colLo = 0;
    int colHi = 8;
    Filter filter = Filter::Any;
    std::vector<StarType> types;
    int colour = ColorIndex::None;
};

struct TutorialScript {
    // OnTappable: the first highlighted cell a tap can take when the step shows
    // (none when no cell can).
    enum class Finger { None, OnCell, OnFirstHighlighted, OnTappable };
    enum class Panel { None, GoalEffect, ConditionEffect, GoalRaised };

    int level = 0;
    std::vector<int> steps;
    std::vector<TutorialPick> picks;
    // A free prop for this step; the finger then starts at that prop's button.
    std::optional<PropType> prop;
    Finger finger = Finger::None;
    int fingerRow = 0;
    int fingerCol = 0;
    Panel panel = Panel::None;
};

// The script of a level's step, or null when that step has none.
const TutorialScript* findTutorialScript(int level, int step);
