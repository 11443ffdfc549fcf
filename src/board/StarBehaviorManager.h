#pragma once
// Bookkeeping of the special blocks between taps (eggs that left, eagles that
// died, hatchery cool-downs, owl targets). Engine-free: it decides, GameLayer
// animates.
#include <map>
#include <vector>

#include "core/Enums.h"
#include "core/Grid2D.h"

// Number of cells of a type in a layout.
int typeCount(const Grid2D<StarType>& grid, StarType type);

// Cell indices where set-up may place a new block of `type`:
// - Egg and ice birds: Normal birds standing on a board cell (neither None nor
//   Empty below), top row first, each row shuffled on its own;
// - Eagle: Normal or Empty cells, storage order, shuffled as a whole;
// - Cage: Normal birds with nothing on the overlay, shuffled as a whole.
// Other types have no spots. Shuffles draw from the shared generator.
std::vector<int> getLegitSpotsIndex(const Grid2D<StarType>& main, const Grid2D<StarType>& overlay, StarType type);

class StarBehaviorManager {
public:
    // Places the eggs, eagles and cages the level asks for onto the starting
    // layout (before any cell exists) and starts every hatchery's cool-down.
    void initConstraints(const std::map<ConstraintType, int>& constraints, Grid2D<StarType>& main,
                         Grid2D<StarType>& overlay);

    const std::map<int, int>& getHatcheryCooldowns() const { return hatcheryCooldowns; }

private:
    // Cell index of each hatchery to the steps left before it spawns.
    std::map<int, int> hatcheryCooldowns;
};
