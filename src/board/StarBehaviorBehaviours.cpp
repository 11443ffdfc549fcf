/*
 * Decides what the special blocks do around a step, without changing the board: the results are
 * positions, or a map from cell to its new kind, and the caller has to apply them. When a step
 * begins, leaving eggs and eagles are noted with their step number. When it ends, the constraint
 * phase uses those notes to bring blocks back after their interval, adds the periodic ones and
 * lets owls claim neighbours. The notes, cooldowns and owl links live in the manager between
 * calls.
 */
#include <algorithm>
#include <optional>
#include <utility>

#include "board/StarBehaviorManager.h"
#include "core/Random.h"
#include "fx/StarSprite.h"

namespace {

// Reduces the sprites to their kinds, the form getLegitSpotsIndex works on. Each cell is
// dereferenced, so the board may hold no null pointers.
Grid2D<StarType> typesOf(const Grid2D<StarSprite*>& board) {
    Grid2D<StarType> types(board.getWidth(), board.getHeight(), StarType::None);
    for (int index = 0; index < board.size(); ++index) types[index] = board[index]->getStarType();
    return types;
}

// The positions come out in ascending order; the rabbit and owl code below depends on that.
std::vector<int> indicesOfType(const Grid2D<StarSprite*>& board, StarType type) {
    std::vector<int> found;
    for (int index = 0; index < board.size(); ++index) {
        if (board[index]->getStarType() == type) found.push_back(index);
    }
    return found;
}

int countOf(const Grid2D<StarSprite*>& board, StarType type) {
    return static_cast<int>(std::count_if(board.begin(), board.end(),
                                          [type](const StarSprite* cell) { return cell->getStarType() == type; }));
}

std::optional<int> valueOf(const std::map<ConstraintType, int>& constraints, ConstraintType type) {
    auto it = constraints.find(type);
    if (it == constraints.end()) return std::nullopt;
    return it->second;
}

// Collects the changes of one constraint phase. A cell keeps the first kind
// it is given, and a later claim skips the cells already taken, so a block
// owed to the board is never spent on a cell that stays something else.
class Changes {
public:
    // emplace does not overwrite, so a second claim on a cell returns false and leaves the first
    // kind in place.
    bool mark(int index, StarType type) { return result.emplace(index, type).second; }
    bool marked(int index) const { return result.contains(index); }

    // Marks up to `count` spots not yet taken, in list order; returns how many.
    int markSpots(const std::vector<int>& spots, int count, StarType type) {
        int done = 0;
        for (int spot : spots) {
            if (done >= count) break;
            if (mark(spot, type)) ++done;
        }
        return done;
    }

    // Replaces one block per recorded departure at least `interval` steps old,
    // oldest first; a departure waits while no spot is free.
    void replaceDepartures(std::deque<int>& departures, int stepCount, int interval, const std::vector<int>& spots,
                           StarType type) {
        std::size_t next = 0;
        // Departures are appended as steps go by, so the front is the oldest and the loop can stop
        // at the first one too young. With interval 3 at step 6, a departure from step 2 is
        // replaced (4 >= 3) and one from step 4 waits (2 < 3).
        while (!departures.empty() && stepCount - departures.front() >= interval) {
            while (next < spots.size() && marked(spots[next])) ++next;
            if (next == spots.size()) break;
            mark(spots[next++], type);
            departures.pop_front();
        }
    }

    std::map<int, StarType> result;
};

// New blocks every `interval` steps up to a total on the board (81 when the
// level names no total, which never binds).
void addPeriodic(Changes& changes, const Grid2D<StarSprite*>& board, const std::map<ConstraintType, int>& constraints,
                 int stepCount, StarType type, ConstraintType amountKey, ConstraintType intervalKey,
                 ConstraintType totalKey) {
    const auto amount = valueOf(constraints, amountKey);
    const auto interval = valueOf(constraints, intervalKey);
    // Without an amount or an interval the rule is off. The test for a positive interval must come
    // before the modulo, which would otherwise divide by zero. With interval 4 the rule acts at
    // steps 4, 8, 12.
    if (!amount || !interval || *interval <= 0 || stepCount % *interval != 0) return;
    const auto total = valueOf(constraints, totalKey);
    const int current = total ? countOf(board, type) : 0;
    const int limit = total ? *total : BoardCellCount;
    if (current >= limit) return;
    // The amount is cut to the room left under the limit: with amount 3, total 5 and 4 on the
    // board, min(3, 5 - 4) adds 1.
    changes.markSpots(constraintSpots(board, type), std::min(*amount, limit - current), type);
}

}  // namespace

// Lists the cells that may turn into type, in order of preference, since the callers take spots
// from the front. The list can be empty, and then nothing is placed.
std::vector<int> constraintSpots(const Grid2D<StarSprite*>& board, StarType type) {
    switch (type) {
        case StarType::Egg:
        case StarType::IceBird1:
        case StarType::IceBird2:
        case StarType::IceBird3: {
            const Grid2D<StarType> types = typesOf(board);
            // The kinds are passed as the overlay as well only to fill the parameter; for these
            // four types the overlay is not read.
            return getLegitSpotsIndex(types, types, type);
        }
        case StarType::Eagle: {
            // Narrower than the eagle rule in getLegitSpotsIndex, which also accepts Empty cells:
            // here an eagle only replaces a Normal one.
            std::vector<int> spots = indicesOfType(board, StarType::Normal);
            Utils::shuffle(spots);
            return spots;
        }
        // Rows are listed from row 0 on and shuffled only within themselves, so new rabbits use up
        // the lowest-numbered row that has Normal cells before moving to the next.
        case StarType::Rabbit: {
            std::vector<int> spots;
            for (int row = 0; row < board.getHeight(); ++row) {
                std::vector<int> rowSpots;
                for (int col = 0; col < board.getWidth(); ++col) {
                    if (board(row, col)->getStarType() == StarType::Normal) rowSpots.push_back(row * board.getWidth() + col);
                }
                Utils::shuffle(rowSpots);
                spots.insert(spots.end(), rowSpots.begin(), rowSpots.end());
            }
            return spots;
        }
        default:
            return {};
    }
}

// An eagle is noted only once its hit points are used up, while an egg is noted whatever its hit
// points, so passing an egg here must mean that it leaves. One note brings back at most one block.
void StarBehaviorManager::applySingleStarBehaviorOnStepBegan(const StarSprite* cell, int stepCount) {
    if (cell->getStarType() == StarType::Eagle && cell->getHitPoints() <= 0) {
        eagleDeathSteps.push_back(stepCount);
    } else if (cell->getStarType() == StarType::Egg) {
        eggDropSteps.push_back(stepCount);
    }
}

void StarBehaviorManager::decrementHatcheryCooldown(int index) {
    // An index not seen before is created at 0 and stays there, because the count is clamped.
    int& steps = hatcheryCooldowns[index];
    steps = std::max(0, steps - 1);
}

void StarBehaviorManager::resetHatcheryCooldown(int index, int steps) { hatcheryCooldowns[index] = steps; }

// The count belongs to the owl, so the target is first mapped to its owl; a cell that is no target
// is ignored.
void StarBehaviorManager::decrementOwlMagicTargetCount(int targetIndex) {
    auto owl = owlTargets.find(targetIndex);
    if (owl == owlTargets.end()) return;
    int& count = owlMagicTargetCounts[owl->second];
    count = std::max(0, count - 1);
}

int StarBehaviorManager::owlOfTarget(int targetIndex) const {
    auto owl = owlTargets.find(targetIndex);
    return owl == owlTargets.end() ? -1 : owl->second;
}

// Uses find because operator[] would insert an entry and cannot be called on a const map.
int StarBehaviorManager::owlMagicTargetCount(int owlIndex) const {
    auto count = owlMagicTargetCounts.find(owlIndex);
    return count == owlMagicTargetCounts.end() ? 0 : count->second;
}

std::vector<int> StarBehaviorManager::applyRabbitBehaviorOnStepEnded(const Grid2D<StarSprite*>& board,
                                                                    const Grid2D<int>&, int stepCount) {
    // Lets the phase act once per step: a repeated call with the same stepCount returns nothing.
    // The last step is part of the saved record, so this also holds after a restore.
    if (stepCount == lastRabbitStep) return {};
    lastRabbitStep = stepCount;
    std::vector<int> rabbits = indicesOfType(board, StarType::Rabbit);
    // Highest position first: rabbits at 12 and 40 are returned as 40, 12.
    std::reverse(rabbits.begin(), rabbits.end());
    return rabbits;
}

std::vector<int> StarBehaviorManager::applyEagleBehaviorOnStepEnded(const Grid2D<StarSprite*>& board,
                                                                   const Grid2D<int>&, int stepCount) {
    if (stepCount == lastEagleStep) return {};
    lastEagleStep = stepCount;
    std::vector<int> eagles = indicesOfType(board, StarType::Eagle);
    Utils::shuffle(eagles);
    return eagles;
}

// The order of the claims is their priority, because Changes keeps the first kind given to a cell:
// eggs, rabbits, eagles, the three ice birds, then the owls' wooden birds. Moving a block of code
// here changes which kind wins a contested cell.
std::map<int, StarType> StarBehaviorManager::maintainConstraintsOnStepEnded(
    const Grid2D<StarSprite*>& board, const Grid2D<StarSprite*>&, const std::map<ConstraintType, int>& constraints,
    int stepCount) {
    Changes changes;
    const auto eggInterval = valueOf(constraints, ConstraintType::EggInterval);
    // The amount only has to be present; its value is not used here, because the number of
    // replacements comes from the recorded departures.
    if (valueOf(constraints, ConstraintType::EggAmount) && eggInterval) {
        changes.replaceDepartures(eggDropSteps, stepCount, *eggInterval, constraintSpots(board, StarType::Egg),
                                  StarType::Egg);
    }
    addPeriodic(changes, board, constraints, stepCount, StarType::Rabbit, ConstraintType::RabbitAmount,
                ConstraintType::RabbitInterval, ConstraintType::RabbitTotal);
    const auto eagleInterval = valueOf(constraints, ConstraintType::EagleInterval);
    if (valueOf(constraints, ConstraintType::EagleAmount) && eagleInterval) {
        changes.replaceDepartures(eagleDeathSteps, stepCount, *eagleInterval, constraintSpots(board, StarType::Eagle),
                                  StarType::Eagle);
    }
    addPeriodic(changes, board, constraints, stepCount, StarType::IceBird1, ConstraintType::IceBird1Amount,
                ConstraintType::IceBird1Interval, ConstraintType::IceBird1Total);
    addPeriodic(changes, board, constraints, stepCount, StarType::IceBird2, ConstraintType::IceBird2Amount,
                ConstraintType::IceBird2Interval, ConstraintType::IceBird2Total);
    addPeriodic(changes, board, constraints, stepCount, StarType::IceBird3, ConstraintType::IceBird3Amount,
                ConstraintType::IceBird3Interval, ConstraintType::IceBird3Total);

    // The owl links are rebuilt from nothing on each call, so counts and targets describe only the
    // wooden birds marked in this phase.
    owlMagicTargetCounts.clear();
    owlTargets.clear();
    for (int owl : indicesOfType(board, StarType::Owl)) {
        // Creates the entry at 0, so an owl that finds no free neighbour is still listed.
        int& count = owlMagicTargetCounts[owl];
        const int row = owl / board.getWidth();
        const int col = owl % board.getWidth();
        for (const auto& [dr, dc] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{0, 1}, std::pair{1, 0}}) {
            // Checked by row and column, because a flat index would wrap: on a board 9 wide, the
            // left neighbour of cell 9 would come out as 8, the end of the row before.
            if (!board.contains(row + dr, col + dc)) continue;
            const int target = (row + dr) * board.getWidth() + col + dc;
            // A neighbour shared by two owls goes to the one with the lower position: on a board 9
            // wide, owls at 10 and 12 both touch 11, and 10 gets it.
            if (board[target]->getStarType() != StarType::Normal || owlTargets.contains(target)) continue;
            // A cell already claimed by an earlier constraint is not linked, so the owl's count
            // covers only cells that do become wooden birds.
            if (!changes.mark(target, StarType::WoodBird)) continue;
            owlTargets[target] = owl;
            ++count;
        }
    }
    return changes.result;
}
