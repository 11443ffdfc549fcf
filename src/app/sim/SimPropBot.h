#pragma once
// The prop bot's choice: the use of a held prop that scores most, valued by
// the greedy bot's one-move lookahead, so that a prop is used only when it
// gains more than the best tap.
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "core/Enums.h"

class GameLayer;

struct PropUse {
    PropType prop;
    int target;  // the cell the prop is aimed at
    int points;  // what the use scores, as the greedy bot counts a tap
};

// Chooses prop uses over an attempt and keeps out of a use the level did not
// take (the attempt still held as many props after it), which would otherwise
// be chosen again on the same board for ever.
class PropBot {
public:
    // The use to make instead of a tap worth `bestTap` points, if any.
    std::optional<PropUse> choose(const GameLayer& layer, int bestTap);

private:
    std::optional<PropUse> last;
    std::map<PropType, int> itemsBefore;
    int stepBefore = -1;
    std::set<std::pair<PropType, int>> refused;
};

// Among the props this attempt holds (the profile's and a free tutorial
// prop), outside a tutorial: the hammer, windmill and colour bomb score the
// cells they break, each as the level scores a cell of its type in a layer
// of that many, plus what each egg the goal still wants is worth when the
// use lets it fall out of the board; the colour brush scores the plain group
// it would make at its target, as a tap on it would. The refresh, whose colours are drawn at
// random, has no value a lookahead can see and is never chosen.
// Uses in `refused` are passed over.
std::optional<PropUse> bestPropUse(const GameLayer& layer, const std::set<std::pair<PropType, int>>& refused = {});
