/*
 * Tops up a level's starting grids to the amounts its constraints name, and saves and restores the
 * manager's bookkeeping as one Record. Each amount is compared with what the grid already holds,
 * and the shortfall is placed on shuffled candidate spots. The same candidate rules serve the
 * end-of-step phase for eggs and ice birds.
 */
#include "board/StarBehaviorManager.h"

#include <algorithm>

#include "core/Random.h"

namespace {

bool isBoardCell(StarType type) { return type != StarType::None && type != StarType::Empty; }

// Collects Normal cells that have a real cell in the row before them, so row 0 never qualifies.
// Rows run from the last to the first and are shuffled only within themselves; a caller taking
// from the front therefore fills the highest-numbered rows first.
std::vector<int> standingSpots(const Grid2D<StarType>& main) {
    std::vector<int> spots;
    for (int row = main.getHeight() - 1; row >= 0; --row) {
        std::vector<int> rowSpots;
        for (int col = 0; col < main.getWidth(); ++col) {
            // contains has to come before the lookup at row - 1, which for row 0 would lie outside
            // the grid.
            if (main(row, col) == StarType::Normal && main.contains(row - 1, col) && isBoardCell(main(row - 1, col))) {
                rowSpots.push_back(row * main.getWidth() + col);
            }
        }
        Utils::shuffle(rowSpots);
        spots.insert(spots.end(), rowSpots.begin(), rowSpots.end());
    }
    return spots;
}

// Shuffles the accepted cells as one list, so no row is preferred, unlike standingSpots.
template <class Accept>
std::vector<int> shuffledSpots(const Grid2D<StarType>& main, Accept accept) {
    std::vector<int> spots;
    for (int index = 0; index < main.size(); ++index) {
        if (accept(index)) spots.push_back(index);
    }
    Utils::shuffle(spots);
    return spots;
}

// Turns the first `wanted` spots into `type`; fewer spots than wanted use them all.
void place(Grid2D<StarType>& grid, const std::vector<int>& spots, int wanted, StarType type) {
    // wanted may be negative when the grid already holds more than asked for: 2 asked and 3
    // present gives -1, the loop does not run and the surplus stays.
    const int count = std::min(wanted, static_cast<int>(spots.size()));
    for (int i = 0; i < count; ++i) grid[spots[static_cast<std::size_t>(i)]] = type;
}

}  // namespace

int typeCount(const Grid2D<StarType>& grid, StarType type) {
    return static_cast<int>(std::count(grid.begin(), grid.end(), type));
}

std::vector<int> getLegitSpotsIndex(const Grid2D<StarType>& main, const Grid2D<StarType>& overlay, StarType type) {
    switch (type) {
        case StarType::Egg:
        case StarType::IceBird1:
        case StarType::IceBird2:
        case StarType::IceBird3:
            return standingSpots(main);
        case StarType::Eagle:
            return shuffledSpots(main, [&](int i) { return main[i] == StarType::Normal || main[i] == StarType::Empty; });
        case StarType::Cage:
            return shuffledSpots(main,
                                 [&](int i) { return main[i] == StarType::Normal && overlay[i] == StarType::Empty; });
        default:
            return {};
    }
}

// The amounts are totals that include blocks already laid out: with 5 eggs asked for and 2
// present, 3 are placed. The order matters, since each placement changes main before the next one
// looks for spots: an eagle cannot land on a new egg, and a cage goes only over a cell that is
// still Normal.
void StarBehaviorManager::initConstraints(const std::map<ConstraintType, int>& constraints, Grid2D<StarType>& main,
                                          Grid2D<StarType>& overlay) {
    if (auto it = constraints.find(ConstraintType::EggAmount); it != constraints.end()) {
        const int wanted = it->second - typeCount(main, StarType::Egg);
        place(main, getLegitSpotsIndex(main, overlay, StarType::Egg), wanted, StarType::Egg);
    }
    if (auto it = constraints.find(ConstraintType::EagleAmount); it != constraints.end()) {
        const int wanted = it->second - typeCount(main, StarType::Eagle);
        place(main, getLegitSpotsIndex(main, overlay, StarType::Eagle), wanted, StarType::Eagle);
    }
    if (auto it = constraints.find(ConstraintType::CageAmount); it != constraints.end()) {
        const int wanted = it->second - typeCount(overlay, StarType::Cage);
        place(overlay, getLegitSpotsIndex(main, overlay, StarType::Cage), wanted, StarType::Cage);
    }
    // Each hatchery starts with a full interval to wait.
    if (auto it = constraints.find(ConstraintType::HatcheryInterval); it != constraints.end()) {
        for (int index = 0; index < main.size(); ++index) {
            if (main[index] == StarType::Hatchery) hatcheryCooldowns[index] = it->second;
        }
    }
}

StarBehaviorManager::Record StarBehaviorManager::record() const {
    // Filled by position, so the order must follow the members of Record. Several neighbours share
    // a type, and swapping two of them would still compile.
    return {hatcheryCooldowns, eggDropSteps, eagleDeathSteps, owlMagicTargetCounts, owlTargets, lastRabbitStep,
            lastEagleStep};
}

// Overwrites the whole bookkeeping instead of merging. A member added to Record has to be copied
// here and listed in record(), or it is lost on resume.
void StarBehaviorManager::restore(const Record& record) {
    hatcheryCooldowns = record.hatcheryCooldowns;
    eggDropSteps = record.eggDropSteps;
    eagleDeathSteps = record.eagleDeathSteps;
    owlMagicTargetCounts = record.owlMagicTargetCounts;
    owlTargets = record.owlTargets;
    lastRabbitStep = record.lastRabbitStep;
    lastEagleStep = record.lastEagleStep;
}
