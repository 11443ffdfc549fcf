#pragma once
// Bookkeeping of the special blocks between taps (eggs that left, eagles that
// died, hatchery cool-downs, owl targets). Engine-free: it decides, GameLayer
// animates.
#include <deque>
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

// Behaviours.
class StarSprite;
// The same search over the live board: Egg and ice birds as at set-up; Eagle:
// every Normal bird, shuffled as a whole; Rabbit: every Normal bird, bottom
// row first, each row shuffled on its own.
std::vector<int> constraintSpots(const Grid2D<StarSprite*>& board, StarType type);

class StarBehaviorManager {
public:
    // Everything the manager keeps between steps, for a saved attempt.
    struct Record {
        std::map<int, int> hatcheryCooldowns;
        std::deque<int> eggDropSteps;
        std::deque<int> eagleDeathSteps;
        std::map<int, int> owlMagicTargetCounts;
        std::map<int, int> owlTargets;
        int lastRabbitStep = -1;
        int lastEagleStep = -1;
        bool operator==(const Record&) const = default;
    };
    Record record() const;
    void restore(const Record& record);

    // Places the eggs, eagles and cages the level asks for onto the starting
    // layout (before any cell exists) and starts every hatchery's cool-down.
    void initConstraints(const std::map<ConstraintType, int>& constraints, Grid2D<StarType>& main,
                         Grid2D<StarType>& overlay);

    const std::map<int, int>& getHatcheryCooldowns() const { return hatcheryCooldowns; }

    // Behaviours.
    // Records the moment an eagle's hit points reached 0 or an egg left the board.
    void applySingleStarBehaviorOnStepBegan(const StarSprite* cell, int stepCount);
    void decrementHatcheryCooldown(int index);  // never below 0
    void resetHatcheryCooldown(int index, int steps);
    void decrementOwlMagicTargetCount(int targetIndex);  // never below 0
    // The rabbits' indices, highest first, once per step value; empty when
    // they already acted for this step. The glue grid is not read.
    std::vector<int> applyRabbitBehaviorOnStepEnded(const Grid2D<StarSprite*>& board, const Grid2D<int>& glue,
                                                    int stepCount);
    // The eagles' indices in a random order, once per step value.
    std::vector<int> applyEagleBehaviorOnStepEnded(const Grid2D<StarSprite*>& board, const Grid2D<int>& glue,
                                                   int stepCount);
    // Cell index to the kind that cell must become: replacement eggs and
    // eagles, new rabbits and ice birds, and the birds owls turn to wood.
    std::map<int, StarType> maintainConstraintsOnStepEnded(const Grid2D<StarSprite*>& board,
                                                           const Grid2D<StarSprite*>& overlay,
                                                           const std::map<ConstraintType, int>& constraints,
                                                           int stepCount);
    // The owl that claimed a target in the last constraint phase, or -1.
    int owlOfTarget(int targetIndex) const;
    // Birds the owl still has to turn in this step.
    int owlMagicTargetCount(int owlIndex) const;
    const std::deque<int>& getEggDropSteps() const { return eggDropSteps; }
    const std::deque<int>& getEagleDeathSteps() const { return eagleDeathSteps; }

private:
    // Cell index of each hatchery to the steps left before it spawns.
    std::map<int, int> hatcheryCooldowns;

    // Behaviours.
    std::deque<int> eggDropSteps;     // stepCount at each egg that left, oldest first
    std::deque<int> eagleDeathSteps;  // stepCount at each eagle that died, oldest first
    std::map<int, int> owlMagicTargetCounts;
    std::map<int, int> owlTargets;  // target index to the owl that claimed it
    // Step values the rabbits and eagles last acted for; none yet at the start.
    int lastRabbitStep = -1;
    int lastEagleStep = -1;
};
